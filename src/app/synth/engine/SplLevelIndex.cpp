/*
 * Turns the samples named by a bank's programs into level profiles that can be looked up by key.
 * add_bank walks the programs, and add_sample opens the mip file of a new key, makes its profile
 * and publishes it by raising the entry count. find scans the published entries without a lock. A
 * sample that fails on the way leaves no entry, so a later mention of its key tries again.
 */
#include "synth/engine/SplLevelIndex.h"

#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SplSampleData.h"
#include "synth/presets/PresetChunk.h"

#include "dsp/SplMipFile.h"
#include "dsp/SplMipFileReader.h"
#include "mppi/host/BankManager.h"
#include "sys/FileOp.h"

#include <algorithm>
#include <new>

void SplLevelIndex::add_bank(mppi::BankManager const& bank, std::string const& mip_dir)
{
	if (mip_dir.empty())
	{
		return;
	}
	for (int prog = 0; prog < bank.get_nbr_prog(); ++prog)
	{
		mppi::ProgramSlot const& slot = bank[prog];
		if (_chunk_parser.parse_chunk(slot.use_extra_byte_buf(), slot.get_extra_byte_size()) != 0)
		{
			continue;
		}
		unsigned char const* set_ptr = _chunk_parser.use_sample_set();
		for (int entry = 0; set_ptr != nullptr && entry < 2; ++entry)
		{
			unsigned char const* e_ptr = set_ptr + entry * PresetChunk::SAMPLE_ENTRY_LEN;
			long key = 0;
			if (PresetChunk::read_sample_entry(e_ptr, key) && find(key) == nullptr)
			{
				// The entry's place doubles as the wanted channel, 0 or 1; the name starts 4 bytes
				// into the entry.
				add_sample(key, reinterpret_cast<char const*>(e_ptr + 4), entry, mip_dir);
			}
		}
	}
}

SplLevelProfile const* SplLevelIndex::find(long key) const
{
	const int nbr = _nbr_entries.load(std::memory_order_acquire);
	for (int i = 0; i < nbr; ++i)
	{
		if (_entry_arr[i]._key == key)
		{
			return _entry_arr[i]._profile_uptr.get();
		}
	}
	return nullptr;
}

// The sums the file keeps give the profile without a read of the levels;
// a file that keeps none, or damaged ones, has its levels read as the
// loader reads them and the profile made as it makes it. Either way: the
// same numbers the loaded sample gives.
void SplLevelIndex::add_sample(long key, char const* name, int chn, std::string const& mip_dir)
{
	const int nbr = _nbr_entries.load(std::memory_order_relaxed);
	if (nbr >= NBR_ENTRIES)
	{
		return;
	}
	std::string const file_name = sys::FileOp::conv_path_port_to_sys(sys::FileOp::extract_filename_port(name));
	dsp::SplMipFileReader reader;
	if (file_name.empty() || reader.open((mip_dir + "/" + file_name + dsp::SplMipFile::EXTENSION).c_str()) != 0)
	{
		return;
	}
	dsp::SplMipFile::Header const& hdr = reader.get_header();
	// With a mono file, channel 1 becomes min(0, 1) = 0; a header with no channels gives -1,
	// raised to 0.
	const int used_chn = std::max(0, std::min(int(hdr._nbr_chn) - 1, chn));
	const double sample_freq = double(float(hdr._sample_rate));
	try
	{
		auto profile_uptr = std::make_unique<SplLevelProfile>();
		if (   profile_uptr->read_sums(reader, used_chn, sample_freq) != 0
		    && ! compute_from_levels(reader, used_chn, sample_freq, *profile_uptr))
		{
			return;
		}
		// Slot nbr still lies beyond the count, so find cannot be reading it while it is filled.
		Entry& e = _entry_arr[nbr];
		e._key = key;
		e._profile_uptr = std::move(profile_uptr);
	}
	catch (std::bad_alloc const&)
	{
		return;
	}
	// Release pairs with the acquire load in find.
	_nbr_entries.store(nbr + 1, std::memory_order_release);
}

bool SplLevelIndex::compute_from_levels(dsp::SplMipFileReader& reader, int chn, double sample_freq, SplLevelProfile& profile)
{
	SplSampleMonoData data { SampleLoadObj::MARGIN, SampleLoadObj::MARGIN };
	data.init(long(reader.get_header()._nbr_frames));
	if (reader.read_channel(chn, data.use_sample_data()) != 0)
	{
		return false;
	}
	// The profile keeps only computed numbers, so the sample data can go when this returns.
	profile.compute(data.use_sample_data(), sample_freq);
	return true;
}
