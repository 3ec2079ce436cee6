/*
 * Shows questions and panels by running an external dialog program. Each request is turned into an
 * argument list, run through the runner, and its exit code mapped to the presenter's answer.
 * Panels also take the chosen path from the program's output. An editor closed meanwhile comes
 * back as a code of its own, which both mappings treat as a cancel.
 */
#include "sys/sys_linux/CommandPresenter.h"

#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"
#include "sys/sys_linux/ChildProcess.h"

namespace sys
{

int CommandPresenter::Runner::run(ArgList const& arg_arr, std::string& output)
{
	ChildProcess child;
	const ChildProcess::Status status = child.run(arg_arr);
	output = child.get_output();
	switch (status)
	{
	case ChildProcess::Status_EXITED:    return child.get_exit_code();
	case ChildProcess::Status_CANCELLED: return CANCELLED;
	// Not started, or ended by a signal: both mappings turn -1 into a failure.
	default:                             return -1;
	}
}

// A null runner selects _plain_runner.
CommandPresenter::CommandPresenter(Runner* runner_ptr)
:	_runner((runner_ptr != nullptr) ? *runner_ptr : _plain_runner)
{
}

int CommandPresenter::present(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
                              int default_button)
{
	std::string output;
	const int exit_code = _runner.run(make_question_args(title, text, type, default_button), output);
	return map_question_exit(type, exit_code);
}

int CommandPresenter::present_file(FileSelectorImpl::Mode mode, FileSelector const& selector,
                                   std::string const& folder, std::string const& proposal, std::string& path)
{
	std::string output;
	const int exit_code = _runner.run(make_file_args(mode, selector, folder, proposal), output);
	return map_panel_exit(exit_code, output, path);
}

int CommandPresenter::present_directory(DirectorySelector const& selector, std::string& path)
{
	std::string output;
	const int exit_code = _runner.run(make_folder_args(selector), output);
	return map_panel_exit(exit_code, output, path);
}

CommandPresenter::ArgList CommandPresenter::make_question_args(std::string const& title, std::string const& text,
                                                               SimpleMessageBox::Type type,
                                                               int default_button) const
{
	return do_make_question_args(title, text, type, default_button);
}

CommandPresenter::ArgList CommandPresenter::make_file_args(FileSelectorImpl::Mode mode,
                                                           FileSelector const& selector,
                                                           std::string const& folder,
                                                           std::string const& proposal) const
{
	return do_make_file_args(mode, selector, folder, proposal);
}

CommandPresenter::ArgList CommandPresenter::make_folder_args(DirectorySelector const& selector) const
{
	return do_make_folder_args(selector);
}

// A closed editor cancels: the second button, or the only one.
int CommandPresenter::map_question_exit(SimpleMessageBox::Type type, int exit_code)
{
	if (exit_code == CANCELLED)
	{
		return 1;
	}
	if (exit_code != 0 && exit_code != 1)
	{
		return -1;
	}
	// An alert with one button answers 1 for both accepted codes; otherwise the exit code is the
	// answer itself, 0 for the first button and 1 for the second.
	return (type == SimpleMessageBox::Type_OK) ? 1 : exit_code;
}

// The path is the first output line; a choice without one is a failure.
int CommandPresenter::map_panel_exit(int exit_code, std::string const& output, std::string& path)
{
	// The codes swap meaning here: the program exits with 1 on cancel and 0 on a choice, while the
	// panel answers 0 for cancel and 1 for a choice.
	if (exit_code == 1 || exit_code == CANCELLED)
	{
		return 0;
	}
	if (exit_code != 0)
	{
		return -1;
	}
	// Without a line break find gives npos, and the whole output is the line.
	const std::string line = output.substr(0, output.find('\n'));
	// Only an absolute path is accepted; the caller's path keeps its old value on a refusal.
	if (line.empty() || line[0] != '/')
	{
		return -1;
	}
	path = line;
	return 1;
}

std::vector<std::string> CommandPresenter::split_patterns(std::string const& pattern)
{
	std::vector<std::string> pattern_arr;
	size_t start = 0;
	while (start <= pattern.size())
	{
		size_t end = pattern.find(',', start);
		if (end == std::string::npos)
		{
			end = pattern.size();
		}
		// Empty pieces are skipped: "*.wav,,*.aif" gives two patterns, an empty string none.
		if (end > start)
		{
			pattern_arr.push_back(pattern.substr(start, end - start));
		}
		start = end + 1;
	}
	return pattern_arr;
}

// The active filter comes first and the rest keep their order: with 4 filters and index 2 active
// the result is 2, 0, 1, 3. An active index out of range leaves the list order.
std::vector<int> CommandPresenter::order_filters(FileSelector const& selector)
{
	const int nbr = int(selector.get_filter_list().size());
	const int active = selector.get_active_filter();
	std::vector<int> index_arr;
	if (active >= 0 && active < nbr)
	{
		index_arr.push_back(active);
	}
	for (int i = 0; i < nbr; ++i)
	{
		if (i != active)
		{
			index_arr.push_back(i);
		}
	}
	return index_arr;
}

}  // namespace sys
