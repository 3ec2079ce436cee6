#include "fuzz/Targets.h"

#include "synth/panels/MidiChListenerBase.h"

#include <cstring>
#include <string>

namespace plx_fuzz
{

namespace
{

// A channel typed into the master panel's channel box: always a channel
// or Omni, named back within the box's buffer; a text that names no
// channel leaves the caller's flag alone.
void run(uint8_t const* data_ptr, size_t len)
{
	std::string const text(reinterpret_cast<char const*>(data_ptr), len);
	for (bool const ok_start : { false, true })
	{
		bool ok = ok_start;
		int const chn = MidiChListenerBase::scan_ch_val(text.c_str(), ok);
		require(chn >= MidiChListenerBase::CHN_OMNI && chn < MidiChListenerBase::NBR_CHN,
		        "channel text: scans to Omni or a channel");
		require(ok || (!ok_start && chn == MidiChListenerBase::CHN_OMNI), "channel text: a failed scan is Omni");
		char buf [8];
		std::memset(buf, 'x', sizeof(buf));
		MidiChListenerBase::print_val(buf, sizeof(buf), chn);
		require(std::memchr(buf, '\0', sizeof(buf)) != nullptr, "channel text: the name fits its buffer");
		bool back_ok = false;
		require(MidiChListenerBase::scan_ch_val(buf, back_ok) == chn && back_ok, "channel text: the name scans back");
	}
}

std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	for (char const* name_0 : MidiChListenerBase::CH_NAME_0)
	{
		seeds.push_back(to_bytes(name_0));
	}
	for (char const* txt_0 : { "omni", "ch 12", "12", "-5", "40", "0", "letters", "CH 123" })
	{
		seeds.push_back(to_bytes(txt_0));
	}
	return seeds;
}

}  // namespace

Target const channel_text { "channel_text", &run, &make_seeds };

}  // namespace plx_fuzz
