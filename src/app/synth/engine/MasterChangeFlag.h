#pragma once

#include "mppi/host/NotificationFlagCascade.h"

#include <atomic>
#include <cstdint>

class FullJxvParamBase;
namespace mppi
{
class AdsrModWrapper;
class LfoModWrapper;
class NormalizedParamInterface;
}

// The change flag of a modulated master whose owner acts only on changes
// from outside: a new value or MIDI modulation, new LFO or envelope
// settings. A notification raises it, and is passed on, only when one of
// the master's counts of those changes moved since the last one that did:
// a running LFO or envelope, or a glide, tells at every tick, and every
// raise costs the owner locked takes on the audio thread.
//
// Any thread notifies. Every change counts itself before it notifies, so its
// own notification, or one that read its count first, raises the flag after
// the count moved: none is lost, a few raise it twice. Each count is kept on
// its own: a raise stands only for the counts it read.
class MasterChangeFlag : public mppi::NotificationFlagCascade
{
public:
	MasterChangeFlag() = default;
	~MasterChangeFlag() override = default;

	// Once, before the master notifies. Until then every notification
	// raises the flag.
	void watch(FullJxvParamBase const& master);

	// mppi::NotifiedInterface
	void notify(mppi::NotifierInterface& sender) override;

private:
	// The master's parts that count, and the counts the last raise read,
	// from zero as the owner's own records of the settings counts.
	mppi::NormalizedParamInterface const* _value_ptr = nullptr;
	mppi::LfoModWrapper const* _lfo_ptr = nullptr;
	mppi::AdsrModWrapper const* _env_ptr = nullptr;
	std::atomic<uint32_t> _passed_value_cnt { 0 };
	std::atomic<uint32_t> _passed_lfo_cnt { 0 };
	std::atomic<uint32_t> _passed_env_cnt { 0 };
};
