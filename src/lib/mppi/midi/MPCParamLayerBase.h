#pragma once

#include "mppi/midi/MPCParamLayerInterface.h"
#include "mppi/host/NotificationFlag.h"

#include <atomic>

namespace mppi
{

class ModChannelContainerInterface;

// Holds the source channels and hands a parameter's new connection to the
// audio thread. The settings change on the main thread while the audio thread
// delivers MIDI through the channels, so the main thread only publishes
// source, curve and sensitivity; the audio thread rewires the channels and
// passes curve and sensitivity to the parameter in apply_change, before it
// delivers the block's MIDI.
class MPCParamLayerBase : public MPCParamLayerInterface
{
public:
	MPCParamLayerBase() = default;
	MPCParamLayerBase(MPCParamLayerBase const& other) = delete;
	MPCParamLayerBase& operator=(MPCParamLayerBase const& other) = delete;
	~MPCParamLayerBase() override = default;

	// Not owned; channel s belongs to source s.
	void set_channel_container(ModChannelContainerInterface& chn_container) { _chn_container_ptr = &chn_container; }
	const ModChannelContainerInterface& use_channel_container() const { return *_chn_container_ptr; }
	ModChannelContainerInterface& use_channel_container() { return *_chn_container_ptr; }

	// Raised, besides the layer's own flag, by every published change; the
	// manager's flag tells the audio thread to look at its layers. Not owned.
	void set_change_flag(NotificationFlag& flag) { _mgr_flag_ptr = &flag; }

	// The source number of a source setting's value: rounded, and -1 for what
	// names no channel of the container.
	int conv_src(double val) const;

	// Audio thread: makes the last published connection, when there is one
	// not yet made. Allocates nothing while the channels' reserved room holds.
	void apply_change();

protected:
	// Main thread. src from conv_src: -1 disconnects.
	void publish_change(int src, int curve, float sens);

private:
	ModChannelContainerInterface* _chn_container_ptr = nullptr;
	NotificationFlag* _mgr_flag_ptr = nullptr;
	NotificationFlag _change_flag;
	std::atomic<int> _src { -1 };
	std::atomic<int> _curve { 0 };
	std::atomic<float> _sens { 0.0f };
};

}  // namespace mppi
