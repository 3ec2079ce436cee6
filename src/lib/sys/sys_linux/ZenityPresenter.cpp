/*
 * Turns message boxes, file panels and folder panels into argument lists for the zenity command.
 * Each method builds a new list from its parameters, with the program's name first, and keeps no
 * state. An option and its value share one element, so a title or path with spaces stays one
 * argument.
 */
#include "sys/sys_linux/ZenityPresenter.h"

#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"

namespace sys
{

CommandPresenter::ArgList ZenityPresenter::do_make_question_args(std::string const& title, std::string const& text,
                                                                 SimpleMessageBox::Type type,
                                                                 int default_button) const
{
	ArgList arg_arr { "zenity" };
	arg_arr.push_back((type == SimpleMessageBox::Type_OK) ? "--info" : "--question");
	arg_arr.push_back("--title=" + title);
	arg_arr.push_back("--text=" + text);
	// Without this, zenity would read "&" or "<" in the text as Pango markup.
	arg_arr.push_back("--no-markup");
	if (type == SimpleMessageBox::Type_OK)
	{
		arg_arr.push_back("--ok-label=OK");
		return arg_arr;
	}
	const bool yes_flag = (type == SimpleMessageBox::Type_YES_NO);
	arg_arr.push_back(yes_flag ? "--ok-label=Yes" : "--ok-label=OK");
	arg_arr.push_back(yes_flag ? "--cancel-label=No" : "--cancel-label=Cancel");
	// Button 1 is No or Cancel; other values leave zenity's own default. A plain OK box has
	// already returned.
	if (default_button == 1)
	{
		arg_arr.push_back("--default-cancel");
	}
	return arg_arr;
}

// A folder alone opens in it: zenity needs the trailing slash.
CommandPresenter::ArgList ZenityPresenter::do_make_file_args(FileSelectorImpl::Mode mode,
                                                             FileSelector const& selector,
                                                             std::string const& folder,
                                                             std::string const& proposal) const
{
	ArgList arg_arr { "zenity", "--file-selection", "--title=" + selector.get_title() };
	if (mode == FileSelectorImpl::Mode_SAVE)
	{
		arg_arr.push_back("--save");
	}
	// Saving "b.txt" in "/home/a" gives "/home/a/b.txt"; opening there gives "/home/a/". An empty
	// folder adds no slash, which would mean the root.
	std::string start = folder.empty() ? std::string() : folder + "/";
	start += (mode == FileSelectorImpl::Mode_SAVE) ? proposal : std::string();
	if (!start.empty())
	{
		arg_arr.push_back("--filename=" + start);
	}
	auto const& filter_list = selector.get_filter_list();
	for (int index : order_filters(selector))
	{
		// Name "Text" with patterns *.txt and *.md gives "--file-filter=Text | *.txt *.md".
		std::string arg = "--file-filter=" + filter_list[index]._name + " |";
		for (std::string const& pattern : split_patterns(filter_list[index]._pattern))
		{
			arg += " " + pattern;
		}
		arg_arr.push_back(arg);
	}
	return arg_arr;
}

CommandPresenter::ArgList ZenityPresenter::do_make_folder_args(DirectorySelector const& selector) const
{
	ArgList arg_arr { "zenity", "--file-selection", "--directory", "--title=" + selector.get_title() };
	if (!selector.get_dir_path().empty())
	{
		arg_arr.push_back("--filename=" + selector.get_dir_path() + "/");
	}
	return arg_arr;
}

}  // namespace sys
