#pragma once

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

// Hidden setting: the octave of the Varnix zone's base key (offset o: note
// 12 o), -1 switching the zone off and, in the looping form, -2 taking the
// whole keyboard.
class VarnKbdOffset : public NormalizedParamInterface
{
public:
	static constexpr int MIN_OFFSET_LOOP = -2;
	static constexpr int MAX_OFFSET = 9;
	static constexpr int NBR_NAMES = MAX_OFFSET - MIN_OFFSET_LOOP + 1;
	// Index p + 2 names offset p.
	static const char* const _type_name_short_0[NBR_NAMES];

	~VarnKbdOffset() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	int get_range_type() const override { return RangeType_STEPPED; }
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

	int get_min_offset() const { return _min_offset; }

protected:
	explicit VarnKbdOffset(int min_offset) : _min_offset(min_offset) {}

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	int get_nbr_steps() const { return MAX_OFFSET - _min_offset; }

	const int _min_offset;
};

// Offsets -1 (off) to 9.
class ParamMKbdOffset : public VarnKbdOffset
{
public:
	ParamMKbdOffset() : VarnKbdOffset(-1) {}
	~ParamMKbdOffset() override = default;

	// Octave from a normalized value, without a parameter.
	static double conv_n_to_d(float norm);
};

// Offsets -2 (all keys) to 9.
class ParamMKbdOffsetLoop : public VarnKbdOffset
{
public:
	ParamMKbdOffsetLoop() : VarnKbdOffset(MIN_OFFSET_LOOP) {}
	~ParamMKbdOffsetLoop() override = default;
};

}  // namespace mppi
