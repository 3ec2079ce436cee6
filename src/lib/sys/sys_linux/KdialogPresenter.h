#pragma once

#include "sys/sys_linux/CommandPresenter.h"

namespace sys
{

// Questions and panels through kdialog. Its questions always offer the
// first button as default: it has no way to choose another.
class KdialogPresenter : public CommandPresenter
{
public:
	using CommandPresenter::CommandPresenter;

private:
	char const* do_get_program() const override { return "kdialog"; }
	ArgList do_make_question_args(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
	                              int default_button) const override;
	ArgList do_make_file_args(FileSelectorImpl::Mode mode, FileSelector const& selector, std::string const& folder,
	                          std::string const& proposal) const override;
	ArgList do_make_folder_args(DirectorySelector const& selector) const override;
};

}  // namespace sys
