#pragma once

#include <cstdint>

// The sample of one oscillator as a preset names it.
class JxvPresetSampleSet
{
public:
	static constexpr long NAME_LEN = 1024;  // terminator included

	JxvPresetSampleSet();
	JxvPresetSampleSet(JxvPresetSampleSet const& other) = default;
	JxvPresetSampleSet& operator=(JxvPresetSampleSet const& other) = default;
	virtual ~JxvPresetSampleSet() = default;

	bool is_active() const { return _active_flag; }
	void set_activity(bool active_flag) { _active_flag = active_flag; }
	int64_t get_id() const { return _id; }
	void set_id(int64_t id) { _id = id; }

	// At most buf_size - 1 characters, always terminated.
	void get_name(char* buf, long buf_size) const;
	const char* use_name() const { return _name; }
	// At most NAME_LEN - 1 characters are kept.
	void set_name(const char* name_0);
	long get_name_len() const;

private:
	char _name[NAME_LEN];
	int64_t _id = 0;
	bool _active_flag = false;
};
