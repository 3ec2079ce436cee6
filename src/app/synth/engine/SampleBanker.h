#pragma once

#include "synth/presets/PresetChunkPreformated.h"

#include "dsp/SplLoadObjInfo.h"

#include <vector>

namespace mppi
{
class BankManager;
}

class SplDsp;

// Decides which samples must stay loaded: every distinct sample of the current
// bank's 12 programs, once, and the sample each oscillator plays, which may lie
// outside the bank. A sample is released only when it leaves both. Runs where
// the DSP part calls it (audio thread); acts through the store's sb_
// operations. The lists are reserved at construction: reporting a bank of 12
// programs allocates nothing.
class SampleBanker
{
public:
	static constexpr int NBR_OSC = 2;
	static constexpr int NBR_SPL_PER_PROG = 2;
	static constexpr long LIST_RESERVE = 24;

	class SplInfo
	{
	public:
		bool operator==(SplInfo const& other) const { return _id == other._id; }
		bool operator<(SplInfo const& other) const { return _id < other._id; }

		// While a bank is reported: the name in the program; afterwards the
		// path of the entry's own request.
		char const* get_name() const { return _req_flag ? _req.get_pathname() : _name_ptr; }

		long _id = 0;
		int _chn = 0;
		char const* _name_ptr = nullptr;
		// A copy of the request that serves the sample, not the background
		// part's record, which is reused.
		dsp::SplLoadObjInfo _req;
		bool _req_flag = false;
	};

	typedef std::vector<SplInfo> SplList;

	SampleBanker();
	virtual ~SampleBanker() = default;

	SampleBanker(SampleBanker const&) = delete;
	SampleBanker& operator=(SampleBanker const&) = delete;

	void set_dsp(SplDsp& dsp) { _dsp_ptr = &dsp; }

	// Returns the request that serves the sample.
	dsp::SplLoadObjInfo const& set_sample(int osc, long key, char const* path);
	void release_osc(int osc);
	void reports_new_bank(mppi::BankManager const& bank);

	// The steps of reports_new_bank.
	void enumerate_unique_id(mppi::BankManager const& bank);
	void diff_id_list();
	void add_samples();
	void remove_samples();

	static void add_unique(SplList& list, long id, int chn, char const* name);
	static bool is_spl_in_preset_list(SplList const& list, long id, dsp::SplLoadObjInfo const** request);
	bool is_spl_in_osc_list(long id, dsp::SplLoadObjInfo const** request) const;
	bool is_osc_active(int osc) const { return _osc_arr[osc]._active_flag; }
	long get_sample_id(int osc) const { return _osc_arr[osc]._info._id; }
	char const* get_sample_name(int osc) const;

	SplList const& use_cur_list() const { return _cur_list; }

private:
	class OscRecord
	{
	public:
		SplInfo _info;
		bool _active_flag = false;
	};

	bool is_osc_active_with(int osc, long id) const;
	// Requests the sample and fills the entry with its own copy of the request.
	void request_into(SplInfo& info, long id, int chn, char const* name);

	OscRecord _osc_arr[NBR_OSC];
	SplList _cur_list;
	SplList _new_list;
	SplList _removed_list;
	SplList _added_list;
	PresetChunkPreformated _chunk_parser;
	SplDsp* _dsp_ptr = nullptr;
};
