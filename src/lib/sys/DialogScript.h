#pragma once

#include "sys/SimpleMessageBox.h"

#include <deque>
#include <string>
#include <vector>

namespace sys
{

// A dialog presenter that answers from a script, for tests and unattended
// runs. Installs itself for its lifetime and records every dialog it saw;
// an empty script answers as the plain presenter does (default, cancel).
class DialogScript : public SimpleMessageBox::Presenter
{
public:
	struct Answer
	{
		int panel = 0;      // 1 chosen, 0 cancelled, other failure; for questions the button
		std::string path;
	};

	struct Seen
	{
		std::string kind;   // "ask", "open", "save", "folder"
		std::string title;
		std::string text;   // question text, or the proposed name
		std::string folder;
		int type = 0;
		int default_button = 0;
	};

	DialogScript();
	~DialogScript() override;
	DialogScript(DialogScript const&) = delete;
	DialogScript& operator=(DialogScript const&) = delete;

	void push(Answer const& answer) { _answer_arr.push_back(answer); }
	std::vector<Seen> const& use_seen() const { return _seen_arr; }

	int present(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
	            int default_button) override;
	int present_file(FileSelectorImpl::Mode mode, FileSelector const& selector, std::string const& folder,
	                 std::string const& proposal, std::string& path) override;
	int present_directory(DirectorySelector const& selector, std::string& path) override;

private:
	bool pop(Answer& answer);

	std::deque<Answer> _answer_arr;
	std::vector<Seen> _seen_arr;
};

}  // namespace sys
