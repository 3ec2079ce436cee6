/*
 * Turns a message, a file choice or a folder choice into a DialogModel, runs it in a DialogWindow
 * that lives for the call, and hands the outcome back as an int. When run() could not show a
 * window the result is -1, otherwise it is the model's answer unchanged. The path parameter is
 * written only when that answer is 1, so the caller's string survives a cancel.
 */
#include "pengui/x11/DialogPresenter.h"

#include "pengui/x11/DialogModel.h"
#include "pengui/x11/DialogWindow.h"
#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"

namespace pengui::x11
{

int DialogPresenter::present(std::string const& title, std::string const& text, sys::SimpleMessageBox::Type type,
                             int default_button)
{
	DialogModel model;
	model.set_message(text, int(type), default_button);
	model.set_title(title);
	DialogWindow win(_font_ptr);
	if (!win.run(model))
	{
		return -1;
	}
	return model.get_answer();
}

int DialogPresenter::present_file(sys::FileSelectorImpl::Mode mode, sys::FileSelector const& selector,
                                  std::string const& folder, std::string const& proposal, std::string& path)
{
	DialogModel model;
	const bool save_flag = (mode == sys::FileSelectorImpl::Mode_SAVE);
	// Only a save dialog starts with a proposed name. The filter refers to the selector instead of
	// copying it, so the model must not outlive this call.
	model.set_chooser(save_flag ? DialogModel::Kind_SAVE : DialogModel::Kind_OPEN, folder,
	                  save_flag ? proposal : std::string(),
	                  [&selector] (std::string const& name) { return selector.is_name_valid(name); });
	model.set_title(selector.get_title());
	DialogWindow win(_font_ptr);
	if (!win.run(model))
	{
		return -1;
	}
	if (model.get_answer() == 1)
	{
		path = model.get_path();
	}
	return model.get_answer();
}

int DialogPresenter::present_directory(sys::DirectorySelector const& selector, std::string& path)
{
	DialogModel model;
	model.set_root(selector.get_root_path());
	model.set_new_folder_rule(selector.get_new_folder_rule(), selector.get_new_folder_rule_text());
	model.set_chooser(DialogModel::Kind_FOLDER, selector.get_dir_path(), std::string(), DialogModel::NameFilter());
	model.set_title(selector.get_title());
	DialogWindow win(_font_ptr);
	if (!win.run(model))
	{
		return -1;
	}
	if (model.get_answer() == 1)
	{
		path = model.get_path();
	}
	return model.get_answer();
}

}  // namespace pengui::x11
