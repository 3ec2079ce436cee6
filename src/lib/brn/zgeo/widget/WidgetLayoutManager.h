#pragma once

#include "brn/task/Observer.h"
#include "brn/util/SingletonBase.h"

#include <set>

namespace brn::zgeo
{

class WidgetEmbedderBase;

// Lays out the queued widgets after each pass of the GUI loop, once each.
// GUI thread.
class WidgetLayoutManager
:	public util::SingletonBase<WidgetLayoutManager>
{
	friend class util::SingletonBase<WidgetLayoutManager>;

public:
	~WidgetLayoutManager() override = default;

	// Joins and leaves the GUI loop.
	void init();
	void restore();

	void queue(WidgetEmbedderBase& embedder);
	void dequeue(WidgetEmbedderBase& embedder);
	void post_process();

private:
	WidgetLayoutManager();

	task::Observer _observer;
	bool _enabled_flag = true;
	std::set<WidgetEmbedderBase*> _embedder_set;
	// Those of the pass running, until each is laid out.
	std::set<WidgetEmbedderBase*> _pass_set;
};

}  // namespace brn::zgeo
