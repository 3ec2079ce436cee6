/*
 * Builds the kdialog command lines for questions, file panels and folder panels. These are
 * argument vectors with one element per argument, so titles and paths with spaces need no quoting
 * here. Splitting and ordering of filters come from the base class.
 */
#include "sys/sys_linux/KdialogPresenter.h"

#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"

namespace sys
{

CommandPresenter::ArgList KdialogPresenter::do_make_question_args(std::string const& title,
                                                                  std::string const& text,
                                                                  SimpleMessageBox::Type type,
                                                                  int /*default_button*/) const
{
	ArgList arg_arr { "kdialog", "--title", title };
	if (type == SimpleMessageBox::Type_OK)
	{
		arg_arr.insert(arg_arr.end(), { "--msgbox", text });
		return arg_arr;
	}
	// Any type other than OK and YES_NO gets OK and Cancel labels on the same --yesno box, so both
	// kinds answer through the same exit codes.
	const bool yes_flag = (type == SimpleMessageBox::Type_YES_NO);
	arg_arr.insert(arg_arr.end(), { "--yesno", text, "--yes-label", yes_flag ? "Yes" : "OK",
	                                "--no-label", yes_flag ? "No" : "Cancel" });
	return arg_arr;
}

// kdialog's filter: patterns separated by spaces, a bar, the name; one
// filter a line.
CommandPresenter::ArgList KdialogPresenter::do_make_file_args(FileSelectorImpl::Mode mode,
                                                              FileSelector const& selector,
                                                              std::string const& folder,
                                                              std::string const& proposal) const
{
	const bool save_flag = (mode == FileSelectorImpl::Mode_SAVE);
	// Without a folder the panel starts in the working directory: the proposal "a.txt" gives
	// "./a.txt", and with folder "/tmp" it gives "/tmp/a.txt". When opening, the proposal is
	// ignored.
	std::string start = folder.empty() ? std::string(".") : folder;
	if (save_flag && !proposal.empty())
	{
		start += "/" + proposal;
	}
	std::string filter;
	auto const& filter_list = selector.get_filter_list();
	for (int index : order_filters(selector))
	{
		std::string line;
		for (std::string const& pattern : split_patterns(filter_list[index]._pattern))
		{
			line += (line.empty() ? "" : " ") + pattern;
		}
		// The patterns "*.wav,*.aif" of a filter named "Audio" become the line "*.wav
		// *.aif|Audio".
		filter += (filter.empty() ? "" : "\n") + line + "|" + filter_list[index]._name;
	}
	return ArgList { "kdialog", "--title", selector.get_title(),
	                 save_flag ? "--getsavefilename" : "--getopenfilename", start, filter };
}

CommandPresenter::ArgList KdialogPresenter::do_make_folder_args(DirectorySelector const& selector) const
{
	const std::string start = selector.get_dir_path().empty() ? std::string(".") : selector.get_dir_path();
	return ArgList { "kdialog", "--title", selector.get_title(), "--getexistingdirectory", start };
}

}  // namespace sys
