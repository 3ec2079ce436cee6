#pragma once

#include "synth/engine/SplLevelProfile.h"
#include "synth/engine/SplSampleData.h"

#include "basic/BkgLoadObjInterface.h"

#include <string>

namespace dsp
{
class SplLoadObjInfo;
}

class SampleLoader;
class SplPathTweakerInterface;

// One loaded sample, shared by every oscillator that plays its key. The
// background loader makes, loads and deletes it on its own thread; the voices
// read its sample data only after it was reported AVAILABLE.
class SampleLoadObj : public basic::BkgLoadObjInterface
{
public:
	static constexpr long MARGIN = 1000;

	// Loading results besides the loader's own codes.
	enum Err
	{
		Err_NOT_FOUND = -1,
		Err_NO_MEMORY = -2
	};

	SampleLoadObj(dsp::SplLoadObjInfo const& info, SplPathTweakerInterface& tweaker);
	~SampleLoadObj() override = default;

	SampleLoadObj(SampleLoadObj const&) = delete;
	SampleLoadObj& operator=(SampleLoadObj const&) = delete;

	float get_sample_freq() const { return _sample_freq; }
	SplSampleData& use_sample_data() { return _data.use_sample_data(); }
	SplSampleData const& use_sample_data() const { return _data.use_sample_data(); }
	long get_len() const { return _data.get_len(); }
	int get_chn_info() const { return _chn; }
	// After a load: where the file was found, or the last place tried.
	char const* get_pathname() const { return _path.c_str(); }
	// Result of the last load: 0 or a negative code.
	int get_load_result() const { return _load_result; }
	// The folder of the mip levels made with the plug-in's own samples (system
	// form); empty: every load builds its levels.
	void set_mip_dir(std::string const& dir) { _mip_dir = dir; }
	// Whether the last load read shipped levels instead of building them.
	bool is_read_shipped() const { return _shipped_flag; }
	// Of the last load that succeeded; read once the sample is AVAILABLE.
	SplLevelProfile const& use_level_profile() const { return _level_profile; }

private:
	long do_get_key() const override { return _key; }
	void do_change_loading_info(basic::BkgLoadObjInfoInterface& info) override;
	State do_get_state() const override { return _state; }
	void* do_get_handle() override { return this; }
	void do_load() override;

	int load_from_file();
	int read_shipped_levels(SampleLoader const& loader);

	SplPathTweakerInterface& _tweaker;
	long _key;
	std::string _path;
	int _chn;
	State _state = State_MISSING;
	SplSampleMonoData _data { MARGIN, MARGIN };
	float _sample_freq = 0;
	int _load_result = 0;
	std::string _mip_dir;
	bool _shipped_flag = false;
	// The last load took the profile from the sums kept with the shipped levels.
	bool _profile_read_flag = false;
	SplLevelProfile _level_profile;
};
