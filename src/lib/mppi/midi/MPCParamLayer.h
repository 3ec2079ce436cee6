#pragma once

#include "basic/SharedPtr.h"
#include "mppi/midi/MPCParamLayerBase.h"
#include "mppi/host/NotifiedInterface.h"

#include <array>

namespace mppi
{

class HPDspMgrInterface;
class MPCInterface;
class MPCPresetMgrInterface;
class NormalizedParamInterface;

// The three MIDI control settings of one parameter as hidden parameters,
// shared with the hidden-parameter manager. Src and Curve are the source and
// curve descriptions; instantiated once, in MPCParamLayer.cpp.
template <class Src, class Curve>
class MPCParamLayer
:	public MPCParamLayerBase
,	public NotifiedInterface
{
public:
	enum Setting
	{
		Setting_SRC = 0,
		Setting_SENS,
		Setting_CURVE,

		Setting_NBR_ELT
	};

	MPCParamLayer() = default;
	~MPCParamLayer() override;

	// Creates and registers the settings (source, sensitivity, curve: three
	// consecutive hidden indices) with their defaults; notifies nobody.
	void init(HPDspMgrInterface& hp_mgr, MPCInterface& mpc, ModChannelContainerInterface& chn_container, MPCPresetMgrInterface& preset_mgr);

	// MPCParamLayerInterface
	const MPCInterface& use_mpc() const override { return *_mpc_ptr; }
	MPCInterface& use_mpc() override { return *_mpc_ptr; }
	int get_nbr_mc_params() const override { return Setting_NBR_ELT; }
	const NormalizedParamInterface& use_mc_param(int index) const override { return *_setting_arr[size_t(index)]; }
	NormalizedParamInterface& use_mc_param(int index) override { return *_setting_arr[size_t(index)]; }

	// NotifiedInterface: one of the settings changed; all three are read.
	void notify(NotifierInterface& src) override;

private:
	std::array<basic::SharedPtr<NormalizedParamInterface>, Setting_NBR_ELT> _setting_arr;
	MPCInterface* _mpc_ptr = nullptr;
	MPCPresetMgrInterface* _preset_mgr_ptr = nullptr;
};

}  // namespace mppi
