#pragma once

#include <string>

namespace brn::pinst
{

// Rewrites of destination paths: text substitutions and the special-folder
// token "!MACOS@domain@type!", mapped through the system's folder table.
class PathExpander
{
public:
	static constexpr char TOKEN[] = "!MACOS";

	// True when pattern occurs in in: out is in with its first occurrence
	// replaced. Otherwise out is a copy of in.
	static bool expand(std::string& out, std::string const& in, std::string const& pattern, std::string const& replacement);
	// 0, -1 when the token cannot be read or names no folder, or the file
	// services' (negative) code when its folder cannot be made; found tells
	// whether a token was replaced. Only the first token is expanded.
	static int expand_platform(std::string& out, std::string const& in, bool& found);
	// The same without making the token's folder, to tell the user where
	// things would go: false when the token cannot be read or names no
	// folder.
	static bool peek_platform(std::string& out, std::string const& in);
	// The folder the first token of in names, without making it (to say
	// which folder cannot be made); false when there is none.
	static bool find_token_folder(std::string const& in, std::string& folder);

	// A substitution whose replacement holds its own pattern, or whose pattern
	// is empty, would never end.
	static bool is_substitution_bounded(std::string const& pattern, std::string const& replacement);

	// Replacements made by expand_all before it gives up: a replacement can
	// form its pattern again with the text around it, without end.
	static constexpr int MAX_REPLACEMENTS = 4096;

	// expand again and again on its own output while it replaces: every
	// occurrence goes, also one that a replacement forms with the text around
	// it. False, with out as far as it came, when that does not end.
	static bool expand_all(std::string& out, std::string const& in, std::string const& pattern, std::string const& replacement);

	PathExpander() = delete;

private:
	// 0 with the numbers, 1 when the text is no token, -1 when unreadable.
	static int parse_token(std::string const& domain_txt, std::string const& type_txt, int& domain, unsigned int& folder_type);
	// Where the first token of in starts and ends, and its numbers: 0, 1
	// when there is no token, -1 when it cannot be read.
	static int find_token(std::string const& in, size_t& start, size_t& end, int& domain, unsigned int& folder_type);
};

}  // namespace brn::pinst
