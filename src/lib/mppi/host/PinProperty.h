#pragma once

#include <string>
#include <vector>

namespace mppi
{

// One audio pin: a group of one or two channels with a name each.
class PinProperty
{
public:
	PinProperty();
	explicit PinProperty(int nbr_chn);
	PinProperty(PinProperty const& other) = default;
	PinProperty& operator=(PinProperty const& other) = default;
	virtual ~PinProperty() = default;

	void set_name(std::string const& name) { _name = name; }
	std::string const& get_name() const { return _name; }

	// New channels get empty names; channels beyond nbr_chn are dropped.
	void set_nbr_chn(int nbr_chn);
	int get_nbr_chn() const { return int(_chn_name_arr.size()); }

	// chn below get_nbr_chn(); not checked.
	void set_chn_name(int chn, std::string const& name) { _chn_name_arr[size_t(chn)] = name; }
	std::string const& get_chn_name(int chn) const { return _chn_name_arr[size_t(chn)]; }

private:
	std::string _name;
	std::vector<std::string> _chn_name_arr;
};

}  // namespace mppi
