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
	// 0, or -1 when the token cannot be read or names no folder; found tells
	// whether a token was replaced. Only the first token is expanded.
	static int expand_platform(std::string& out, std::string const& in, bool& found);

	// A substitution that can be applied until no pattern is left.
	static bool is_substitution_bounded(std::string const& pattern, std::string const& replacement);

	PathExpander() = delete;

private:
	// 0 with the numbers, 1 when the text is no token, -1 when unreadable.
	static int parse_token(std::string const& domain_txt, std::string const& type_txt, int& domain, unsigned int& folder_type);
};

}  // namespace brn::pinst
