/*
 * Runs an edit around the steps a derived editor supplies, and tells the window once the edit has
 * stopped.
 */
#include "pengui/TextLineEditorInterface.h"

#include "pengui/TextInputRequest.h"
#include "pengui/WindowInterface.h"

namespace pengui
{

int TextLineEditorInterface::begin(TextInputRequest const& req)
{
	// Stored before do_begin, so that the derived editor can already read them through the
	// getters.
	_text = req.get_text();
	_target_ptr = req.get_target();
	return do_begin(req);
}

int TextLineEditorInterface::stop()
{
	int const ret = do_stop();
	if (_win_ptr != nullptr)
	{
		_win_ptr->text_line_editor_finished();
	}
	return ret;
}

}  // namespace pengui
