#pragma once

#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModDest.h"
#include "mppi/modulation/ModDestContainerInterface.h"
#include "mppi/modulation/ModSrc.h"

#include <utility>
#include <vector>

namespace plx_test
{

// Listens to a modulation source through a channel of its own and records
// every value and index published.
class SrcListener : public mppi::ModDestContainerInterface
{
public:
	typedef std::pair<float, int> Pub;

	explicit SrcListener(mppi::ModSrc& src)
	{
		_dest.set_container(this);
		_chn.set_source(&src);
		_chn.add_dest(&_dest);
	}
	SrcListener(SrcListener const& other) = delete;
	SrcListener& operator=(SrcListener const& other) = delete;
	~SrcListener() override { _chn.restore(); }

	int get_nbr_dest() const override { return 1; }
	const mppi::ModDest& use_dest(int) const override { return _dest; }
	mppi::ModDest& use_dest(int) override { return _dest; }
	void mod_value_changed(mppi::ModDest*) override
	{
		mppi::ModSrc const& src = *_chn.get_source();
		_pub_list.push_back(Pub(src.get_value(), src.get_index()));
	}
	void dest_connection_changed(mppi::ModDest*) override {}

	// What was published since the last call.
	std::vector<Pub> take()
	{
		std::vector<Pub> pub_list;
		pub_list.swap(_pub_list);
		return pub_list;
	}

private:
	mppi::ModDest _dest;
	mppi::ModChannel _chn;
	std::vector<Pub> _pub_list;
};

}  // namespace plx_test
