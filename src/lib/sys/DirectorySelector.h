#pragma once

#include "sys/DirectorySelectorImpl.h"

#include <functional>
#include <memory>
#include <string>

namespace sys
{

// Asks the user for one folder.
class DirectorySelector
{
public:
	DirectorySelector();
	virtual ~DirectorySelector();
	DirectorySelector(DirectorySelector const&) = delete;
	DirectorySelector& operator=(DirectorySelector const&) = delete;

	void set_dir_path(const std::string& dir_path) { _dir_path = dir_path; }
	const std::string& get_dir_path() const { return _dir_path; }
	void set_title(const std::string& title) { _title = title; }
	const std::string& get_title() const { return _title; }

	// A folder the chooser does not leave (empty: anywhere); the desktop's own
	// choosers cannot be held, so the caller checks the answer still.
	void set_root_path(const std::string& root_path) { _root_path = root_path; }
	const std::string& get_root_path() const { return _root_path; }
	// What a folder the chooser makes may be named, and the rule in words
	// for the user who typed another name; none: any name.
	typedef std::function<bool(std::string const& name)> NameRule;
	void set_new_folder_rule(NameRule const& rule, const std::string& rule_text) { _new_folder_rule = rule; _new_folder_rule_text = rule_text; }
	NameRule const& get_new_folder_rule() const { return _new_folder_rule; }
	const std::string& get_new_folder_rule_text() const { return _new_folder_rule_text; }

	// 0 chosen (the folder path holds it), -1 otherwise.
	int select_directory() { return _impl_ptr->select_directory(); }

private:
	std::string _dir_path;
	std::string _title;
	std::string _root_path;
	NameRule _new_folder_rule;
	std::string _new_folder_rule_text;
	std::unique_ptr<DirectorySelectorImpl> _impl_ptr;
};

}  // namespace sys
