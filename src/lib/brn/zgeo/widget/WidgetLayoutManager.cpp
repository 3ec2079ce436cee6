/*
 * Collects widgets that need a layout and runs them from the GUI loop's post callback. Being sets,
 * the queues hold a widget once however often it is queued.
 */
#include "brn/zgeo/widget/WidgetLayoutManager.h"

#include "brn/task/RunLoopGui.h"
#include "brn/zgeo/widget/WidgetEmbedderBase.h"

namespace brn::zgeo
{

WidgetLayoutManager::WidgetLayoutManager()
:	_observer("brn.zgeo.WidgetLayoutManager")
{
	_observer.use_post_cb().set<WidgetLayoutManager, &WidgetLayoutManager::post_process>(*this);
}

void WidgetLayoutManager::init()
{
	task::RunLoopGui::use_instance().add(_observer);
}

void WidgetLayoutManager::restore()
{
	task::RunLoopGui::use_instance().remove(_observer);
}

void WidgetLayoutManager::queue(WidgetEmbedderBase& embedder)
{
	_embedder_set.insert(&embedder);
}

void WidgetLayoutManager::dequeue(WidgetEmbedderBase& embedder)
{
	_embedder_set.erase(&embedder);
	_pass_set.erase(&embedder);
}

void WidgetLayoutManager::post_process()
{
	if (! _enabled_flag)
	{
		return;
	}
	// Queued during the pass: laid out after the next one, never in a loop.
	_pass_set.swap(_embedder_set);
	// Each entry leaves the set before its layout runs, and no iterator is kept, so a layout may
	// dequeue other widgets, even ones waiting in this pass.
	while (! _pass_set.empty())
	{
		WidgetEmbedderBase* const embedder_ptr = *_pass_set.begin();
		_pass_set.erase(_pass_set.begin());
		embedder_ptr->layout();
	}
}

}  // namespace brn::zgeo
