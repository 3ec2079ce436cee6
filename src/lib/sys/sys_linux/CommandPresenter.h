#pragma once

#include "sys/SimpleMessageBox.h"

#include <string>
#include <vector>

namespace sys
{

// Dialogs shown by a desktop program (zenity, kdialog) started with an
// argument vector. Both programs answer by exit code, 0 for OK, Yes or a
// choice and 1 for Cancel, No or a closed window, and print the chosen path.
// Any other outcome answers -1, which lets the caller try another way.
class CommandPresenter : public SimpleMessageBox::Presenter
{
public:
	typedef std::vector<std::string> ArgList;

	// Runs an argument vector; overridden by tests to stand in for the
	// program. Answers the exit code, or -1 when it did not run or was
	// killed, or CANCELLED when its editor closed.
	class Runner
	{
	public:
		virtual ~Runner() = default;
		virtual int run(ArgList const& arg_arr, std::string& output);
	};

	static constexpr int CANCELLED = -100;

	// Runner not owned; null uses a plain one.
	explicit CommandPresenter(Runner* runner_ptr = nullptr);

	int present(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
	            int default_button) override;
	int present_file(FileSelectorImpl::Mode mode, FileSelector const& selector, std::string const& folder,
	                 std::string const& proposal, std::string& path) override;
	int present_directory(DirectorySelector const& selector, std::string& path) override;

	// The name of the program, as looked up in PATH.
	char const* get_program() const { return do_get_program(); }

	// Question and panel arguments, program name first.
	ArgList make_question_args(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
	                           int default_button) const;
	ArgList make_file_args(FileSelectorImpl::Mode mode, FileSelector const& selector, std::string const& folder,
	                       std::string const& proposal) const;
	ArgList make_folder_args(DirectorySelector const& selector) const;

	// The answer of a question from the program's exit code.
	static int map_question_exit(SimpleMessageBox::Type type, int exit_code);
	// Panel answer (1, 0, -1) and path from exit code and output.
	static int map_panel_exit(int exit_code, std::string const& output, std::string& path);

protected:
	// Each filter's patterns, split at commas.
	static std::vector<std::string> split_patterns(std::string const& pattern);
	// The filters with the active one first (desktop panels select the first).
	static std::vector<int> order_filters(FileSelector const& selector);

private:
	virtual char const* do_get_program() const = 0;
	virtual ArgList do_make_question_args(std::string const& title, std::string const& text,
	                                      SimpleMessageBox::Type type, int default_button) const = 0;
	virtual ArgList do_make_file_args(FileSelectorImpl::Mode mode, FileSelector const& selector,
	                                  std::string const& folder, std::string const& proposal) const = 0;
	virtual ArgList do_make_folder_args(DirectorySelector const& selector) const = 0;

	Runner _plain_runner;
	Runner& _runner;
};

}  // namespace sys
