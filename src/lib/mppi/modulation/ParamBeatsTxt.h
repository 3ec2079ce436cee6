#pragma once

#include "mppi/params/ParamNamed.h"

namespace mppi
{

class TimeUnit;

// Text side of a time setting kept in beats: shown and typed in the shared
// time unit's unit, typed times clamped to the setting's range (the plain
// values of normalized 0 and 1). Without its time unit the setting is not
// initialised.
class ParamBeatsTxt : public virtual ParamNamed
{
public:
	~ParamBeatsTxt() override = default;

	// Keeps the shared time unit, then what ParamNamed::init does.
	virtual void init(double default_val, int automation_level, const char* name, TimeUnit& time_unit);
	// Does nothing: a time setting needs its time unit.
	void init(double default_val, int automation_level, const char* name) override;
	void get_unit(char* buf, long len) const override;

private:
	// Beats converted to seconds, printed in the time unit in 6 characters.
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	TimeUnit* _time_unit_ptr = nullptr;
};

}  // namespace mppi
