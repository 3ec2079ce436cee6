#pragma once

#include "synth/engine/SplLevelProfile.h"
#include "synth/presets/PresetChunkPreformated.h"

#include <atomic>
#include <memory>
#include <string>

namespace dsp
{
class SplMipFileReader;
}
namespace mppi
{
class BankManager;
}

// How loud the banks' samples play, by sample key, made from their shipped
// mip levels (the sums of squares their files keep) on the main thread
// before a bank reaches the audio thread: a rule that weighs a program by
// its samples finds them from the first block on, the same in every run,
// instead of whenever the loader has brought the sample in. Only samples
// with shipped levels have an entry.
//
// Threads: add_bank on the main thread (one at a time); find anywhere. An
// entry is complete before the count that shows it is raised, and stays as
// it is until the index goes.
class SplLevelIndex
{
public:
	static constexpr int NBR_ENTRIES = 64;

	SplLevelIndex() = default;
	SplLevelIndex(SplLevelIndex const&) = delete;
	SplLevelIndex& operator=(SplLevelIndex const&) = delete;

	// Main thread: every sample the bank's programs name, of the channel
	// each program's entry takes, found by its file name among the shipped
	// levels in mip_dir (system form). Keys already there, and samples
	// without shipped levels, are passed by; once the index is full, so is
	// everything.
	void add_bank(mppi::BankManager const& bank, std::string const& mip_dir);
	// Null when the key has no entry.
	SplLevelProfile const* find(long key) const;
	int get_nbr_entries() const { return _nbr_entries.load(std::memory_order_acquire); }

private:
	void add_sample(long key, char const* name, int chn, std::string const& mip_dir);
	// False when the levels cannot be read.
	static bool compute_from_levels(dsp::SplMipFileReader& reader, int chn, double sample_freq, SplLevelProfile& profile);

	class Entry
	{
	public:
		long _key = 0;
		std::unique_ptr<SplLevelProfile> _profile_uptr;
	};

	Entry _entry_arr[NBR_ENTRIES];
	std::atomic<int> _nbr_entries { 0 };
	PresetChunkPreformated _chunk_parser;
};
