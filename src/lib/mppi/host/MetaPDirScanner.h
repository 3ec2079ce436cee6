#pragma once

#include <map>
#include <string>

namespace mppi
{

class BankConverterInterface;
class BankManager;

// Numbers the valid bank files of a folder tree: depth first, in each folder
// its own files in name order, then its subfolders in name order. Links are
// not followed into folders, so a link loop ends the walk like a file.
class MetaPDirScanner
{
public:
	MetaPDirScanner() = default;
	virtual ~MetaPDirScanner() = default;

	// 0: map holds the new numbering; -1: an exception stopped the walk and
	// map is left as it was.
	int scan_dir(std::map<int, std::string>& map, const char* folder, const char* ext, BankConverterInterface& converter);
	int scan_dir_rec(std::map<int, std::string>& map, const std::string& folder, const char* ext);

	// Loads a bank file as a meta patch: true when it loads and holds at
	// least one program, which is what a program change makes current.
	static bool load_meta_bank(const std::string& path, BankManager& bank, BankConverterInterface* converter_ptr);
	// The text after the last '.', empty without one.
	static std::string keep_extension_only(const std::string& name);
	// 0 when the extension of name is ext ignoring case, -1 when not, -2 on
	// an exception.
	static int check_file_name(const std::string& name, const char* ext);

private:
	int _running_nbr = -1;
	BankConverterInterface* _converter_ptr = nullptr;
	const std::string _separator = "/";
};

}  // namespace mppi
