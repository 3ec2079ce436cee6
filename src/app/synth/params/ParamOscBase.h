#pragma once

#include "mppi/modulation/MidiModParam.h"

// A parameter of one of the two sample oscillators: named "Osc 1 " or "Osc 2 "
// followed by the derived class's part.
class ParamOscBase : public mppi::MidiModParam
{
public:
	explicit ParamOscBase(int osc_index) : _osc_index(osc_index) {}
	~ParamOscBase() override = default;

	void get_name(char* buf, long len) const override;
	int get_osc_index() const { return _osc_index; }

private:
	virtual void do_get_name(char* buf, long len) const = 0;

	int _osc_index;
};
