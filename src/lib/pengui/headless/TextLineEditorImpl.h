#pragma once

#include "pengui/Rect.h"
#include "pengui/TextLineEditorInterface.h"

#include <string>

namespace pengui::headless
{

// In-place text entry without a display: the field is shown by begin and
// the test types the text and ends the edit.
class TextLineEditorImpl : public TextLineEditorInterface
{
public:
	Rect const& get_zone() const { return _zone; }
	std::string const& get_legend() const { return _legend; }

	// Ends a running edit with this text: validated (return) or cancelled
	// (escape, the text is then the initial one). false when no edit runs.
	bool type_text(std::string const& text, bool validated_flag);
	// Cancels a running edit, as a click outside the field does.
	void opt_cancel_editing();

private:
	int do_begin(TextInputRequest const& req) override;
	int do_stop() override;

	Rect _zone;
	std::string _legend;
};

}  // namespace pengui::headless
