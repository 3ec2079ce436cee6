/*
 * Supplies CommandPresenter with the zenity program name and the argument lists for questions,
 * file panels and folder panels. The overrides are private, so callers reach them through the base
 * class, whose constructors are inherited as they are.
 */
#pragma once

#include "sys/sys_linux/CommandPresenter.h"

namespace sys
{

// Questions and panels through zenity. Texts are shown as plain text.
class ZenityPresenter : public CommandPresenter
{
public:
	using CommandPresenter::CommandPresenter;

private:
	char const* do_get_program() const override { return "zenity"; }
	ArgList do_make_question_args(std::string const& title, std::string const& text, SimpleMessageBox::Type type,
	                              int default_button) const override;
	ArgList do_make_file_args(FileSelectorImpl::Mode mode, FileSelector const& selector, std::string const& folder,
	                          std::string const& proposal) const override;
	ArgList do_make_folder_args(DirectorySelector const& selector) const override;
};

}  // namespace sys
