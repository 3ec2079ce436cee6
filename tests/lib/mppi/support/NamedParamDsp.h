/*
 * Offers parameters with predictable names that a test can change, and logs scalar messages in
 * arrival order as id and value pairs. Names are read at each request, so assigning _name renames
 * a parameter at once.
 */
#pragma once

#include "basic/str_fnc.h"
#include "mppi/params/ParamReserved.h"

#include "lib/mppi/support/DspStub.h"

#include <memory>
#include <string>
#include <vector>

namespace plx_test
{

// A DSP part of n parameters named "P0", "P1"... that records the scalar
// messages it is sent.
class NamedParamDsp : public DspStub
{
public:
	class NamedParam : public mppi::ParamReserved
	{
	public:
		explicit NamedParam(std::string const& name) : _name(name) {}
		void get_name(char* buf, long len) const override { basic::strncpy_0(buf, _name.c_str(), len); }
		std::string _name;
	};

	explicit NamedParamDsp(int nbr_param)
	{
		for (int i = 0; i < nbr_param; ++i)
		{
			_param_list.push_back(std::make_unique<NamedParam>("P" + std::to_string(i)));
		}
	}
	int get_nbr_param() const override { return int(_param_list.size()); }
	// The index is not checked and must lie in 0..get_nbr_param()-1.
	mppi::NormalizedParamInterface& get_param_ref(int index) const override { return *_param_list[size_t(index)]; }
	std::string get_string_property(const char*) const override { return "Plexivo"; }
	void send_scalar_msg(int id, float val) override { _scalar_msg_list.emplace_back(id, val); }

	// Each parameter is allocated separately, so references to it stay valid even if the list
	// grows.
	std::vector<std::unique_ptr<NamedParam>> _param_list;
	std::vector<std::pair<int, float>> _scalar_msg_list;
};

}  // namespace plx_test
