/*
 * Runs an open or save panel for a selector: the current file name gives the starting folder and
 * the proposed name, the presenter in use shows the panel, and only a chosen path is written back
 * into the selector.
 */
#include "sys/FileSelectorImpl.h"

#include "sys/FileSelector.h"
#include "sys/ModalScope.h"
#include "sys/SimpleMessageBox.h"

namespace sys
{

namespace
{

constexpr int PANEL_OK = 1;
constexpr int PANEL_CANCEL = 0;

// An active filter out of the list, or an empty pattern, proposes no
// extension.
std::string make_save_proposal(FileSelector const& selector)
{
	std::string proposal = "untitled";
	auto const& filter_list = selector.get_filter_list();
	const int active = selector.get_active_filter();
	if (active >= 0 && active < int(filter_list.size()) && !filter_list[active]._pattern.empty())
	{
		// The leading character is cut, so "*.wav" proposes "untitled.wav".
		proposal += filter_list[active]._pattern.substr(1);
	}
	return proposal;
}

}  // namespace

int FileSelectorImpl::select_file(Mode mode)
{
	std::string const& filename = _selector.get_filename();
	std::string folder = filename;
	std::string proposal;
	const auto slash_pos = filename.rfind('/');
	if (slash_pos != std::string::npos)
	{
		// "/snd/kick.wav" splits into "/snd" and "kick.wav"; a name without a slash stays whole as
		// the folder.
		folder = filename.substr(0, slash_pos);
		proposal = filename.substr(slash_pos + 1);
	}
	if (mode == Mode_SAVE && proposal.empty())
	{
		proposal = make_save_proposal(_selector);
	}

	std::string path;
	int answer = PANEL_CANCEL;
	{
		ModalScope modal;
		answer = SimpleMessageBox::use_presenter().present_file(mode, _selector, folder, proposal, path);
	}
	if (answer == PANEL_CANCEL)
	{
		return 1;
	}
	if (answer != PANEL_OK || path.empty())
	{
		return -1;
	}
	_selector.set_filename(path);
	return 0;
}

}  // namespace sys
