#include "pengui/headless/TextLineEditorImpl.h"

#include "pengui/TextInputRequest.h"

namespace pengui::headless
{

bool TextLineEditorImpl::type_text(std::string const& text, bool validated_flag)
{
	if (!is_running())
	{
		return false;
	}
	if (validated_flag)
	{
		set_text(text);
	}
	validate(validated_flag);
	stop();
	return true;
}

void TextLineEditorImpl::opt_cancel_editing()
{
	type_text(get_text(), false);
}

int TextLineEditorImpl::do_begin(TextInputRequest const& req)
{
	_zone = req.get_zone();
	_legend = req.get_legend();
	validate(false);
	run(true);
	return 0;
}

int TextLineEditorImpl::do_stop()
{
	run(false);
	return 0;
}

}  // namespace pengui::headless
