/*
 * Lets the user choose a sample file and decides whether it can be played. The check opens the
 * file through libsndfile, tells the user about an unsuitable format, channel count or length, and
 * picks the channel for the oscillator. The channel argument changes only when the file is
 * accepted.
 */
#include "synth/editor/SplProcGui.h"

#include "synth/engine/SampleLoader.h"

#include "brn/lsfw/LibSndFileWrapper.h"
#include "sys/FileOp.h"
#include "sys/FileSelector.h"
#include "sys/SimpleMessageBox.h"

#include <sndfile.h>

#include <algorithm>
#include <string>

namespace
{

void tell(std::string const& text)
{
	sys::SimpleMessageBox::ask("Error", text, sys::SimpleMessageBox::Type_OK, 0);
}

}  // namespace

std::string SplProcGui::select_sample_file()
{
	sys::FileSelector selector;
	selector.set_title("Load Sample File");
	selector.set_filter_list({
		sys::FileSelector::Filter("All sample files (*.wav, *.aiff, *.aif)", "*.wav,*.aiff,*.aif"),
		sys::FileSelector::Filter("Microsoft audio files (*.wav)", "*.wav"),
		sys::FileSelector::Filter("Macintosh audio files (*.aiff, *.aif)", "*.aiff,*.aif"),
		sys::FileSelector::Filter("All files (*.*)", "*.*")
	});
	selector.set_active_filter(0);
	if (selector.select_file_for_opening() != 0)
	{
		return std::string();
	}
	return selector.get_filename();
}

// Every check runs, so the user hears of each fault at once.
int SplProcGui::check_sample_format(char const* path, int& channel)
{
	if (path == nullptr || ! sys::FileOp::is_existing(path))
	{
		return SplErr_NOT_FOUND;
	}
	brn::lsfw::LibSndFileWrapper& lsf = brn::lsfw::LibSndFileWrapper::use_instance();
	// Zeroed because libsndfile expects a format of 0 when it opens a file for reading.
	SF_INFO info {};
	SNDFILE* const file_ptr = lsf.open(path, SFM_READ, &info);
	if (file_ptr == nullptr)
	{
		tell("Can't open sample file\n" + std::string(path));
		return SplErr_NOT_FOUND;
	}
	int ret = 0;
	// The mask keeps the container type alone; a raw file has no header to describe its content.
	if (lsf.perror(file_ptr) != 0 || (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RAW)
	{
		tell("Plug-in cannot read the provided sample file's format.");
		ret = SplErr_FORMAT;
	}
	if (info.channels != 1 && info.channels != 2)
	{
		tell("Sample has " + std::to_string(info.channels) + " channels.\nOnly mono or stereo files are accepted.");
		// Replaces an earlier format code, so with both faults the user sees two messages and the
		// caller gets SplErr_CHANNELS.
		ret = SplErr_CHANNELS;
	}
	else if (info.frames < 1 || info.frames > SampleLoader::MAX_FRAMES)
	{
		tell("File is too large or too short.");
		ret = SplErr_LENGTH;
	}
	// Closed before the result is tested, so refused files release their handle too.
	lsf.close(file_ptr);
	if (ret != 0)
	{
		return ret;
	}
	// Limits the oscillator index to the last channel: in a stereo file oscillators 0, 1 and 2
	// play channels 0, 1 and 1, and in a mono file all play channel 0.
	channel = std::min(channel, info.channels - 1);
	return 0;
}
