#pragma once

namespace sys
{

class FileSelector;

// Runs the file panel of the installed dialog presenter for its selector.
class FileSelectorImpl
{
public:
	enum Mode : int
	{
		Mode_OPEN = 0,
		Mode_SAVE
	};

	explicit FileSelectorImpl(FileSelector& selector) : _selector(selector) {}
	virtual ~FileSelectorImpl() = default;
	FileSelectorImpl(FileSelectorImpl const&) = delete;
	FileSelectorImpl& operator=(FileSelectorImpl const&) = delete;

	// 0 chosen, 1 cancelled, -1 otherwise.
	int select_file(Mode mode);

private:
	FileSelector& _selector;
};

}  // namespace sys
