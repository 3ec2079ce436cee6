/*
 * Runs the folder panel inside a ModalScope that ends before the answer is judged.
 */
#include "sys/DirectorySelectorImpl.h"

#include "sys/DirectorySelector.h"
#include "sys/ModalScope.h"
#include "sys/SimpleMessageBox.h"

namespace sys
{

int DirectorySelectorImpl::select_directory()
{
	std::string path;
	int answer = 0;
	{
		ModalScope modal;
		answer = SimpleMessageBox::use_presenter().present_directory(_selector, path);
	}
	// Any failure leaves the selector's earlier folder unchanged.
	if (answer != 1 || path.empty())
	{
		return -1;
	}
	_selector.set_dir_path(path);
	return 0;
}

}  // namespace sys
