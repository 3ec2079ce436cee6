/*
 * Answers dialogs from a queue of scripted answers instead of showing them. The constructor
 * installs the object as the presenter and the destructor clears that slot. Each present call
 * first records what was asked, then takes the oldest answer, so answers must be pushed in the
 * order the dialogs will come.
 */
#include "sys/DialogScript.h"

#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"

namespace sys
{

DialogScript::DialogScript()
{
	SimpleMessageBox::set_presenter(this);
}

DialogScript::~DialogScript()
{
	SimpleMessageBox::set_presenter(nullptr);
}

bool DialogScript::pop(Answer& answer)
{
	if (_answer_arr.empty())
	{
		return false;
	}
	answer = _answer_arr.front();
	_answer_arr.pop_front();
	return true;
}

int DialogScript::present(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
                          int default_button)
{
	_seen_arr.push_back(Seen { "ask", title, text, "", type, default_button });
	Answer answer;
	if (pop(answer))
	{
		return answer.panel;
	}
	// An unscripted question answers 1 for Type_OK or default button 1, else 0: a default of 2
	// gives 0.
	return (type == SimpleMessageBox::Type_OK) ? 1 : ((default_button == 1) ? 1 : 0);
}

int DialogScript::present_file(FileSelectorImpl::Mode mode, FileSelector const& selector,
                               std::string const& folder, std::string const& proposal, std::string& path)
{
	const char* kind = (mode == FileSelectorImpl::Mode_SAVE) ? "save" : "open";
	_seen_arr.push_back(Seen { kind, selector.get_title(), proposal, folder, mode, 0 });
	Answer answer;
	if (!pop(answer))
	{
		return 0;
	}
	// The path is copied even when the panel code means cancelled.
	path = answer.path;
	return answer.panel;
}

int DialogScript::present_directory(DirectorySelector const& selector, std::string& path)
{
	_seen_arr.push_back(Seen { "folder", selector.get_title(), "", selector.get_dir_path(), 0, 0 });
	Answer answer;
	if (!pop(answer))
	{
		return 0;
	}
	path = answer.path;
	return answer.panel;
}

}  // namespace sys
