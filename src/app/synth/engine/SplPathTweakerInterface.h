#pragma once

#include <string>

// Where else to look for a sample file that is not at its path. Called by the
// loading objects on the loader's thread.
class SplPathTweakerInterface
{
public:
	virtual ~SplPathTweakerInterface() = default;

	// Candidate number attempt (0 first): true and path rewritten, or false
	// and path unchanged when there is no such candidate.
	bool tweak_path(std::string& path, int& attempt) { return do_tweak_path(path, attempt); }

private:
	virtual bool do_tweak_path(std::string& path, int& attempt) = 0;
};
