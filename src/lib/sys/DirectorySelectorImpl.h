#pragma once

namespace sys
{

class DirectorySelector;

// Runs the folder panel of the installed dialog presenter for its selector.
class DirectorySelectorImpl
{
public:
	explicit DirectorySelectorImpl(DirectorySelector& selector) : _selector(selector) {}
	virtual ~DirectorySelectorImpl() = default;
	DirectorySelectorImpl(DirectorySelectorImpl const&) = delete;
	DirectorySelectorImpl& operator=(DirectorySelectorImpl const&) = delete;

	// 0 chosen, -1 otherwise (cancelled included).
	int select_directory();

private:
	DirectorySelector& _selector;
};

}  // namespace sys
