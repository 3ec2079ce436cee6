/*
 * Runs an audio thread that applies pending changes and sends MIDI while the main thread keeps
 * changing the sources, curves, sensitivities and preset. Once the audio thread has ended, the
 * channels must agree with the manager's settings.
 */
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModDest.h"
#include "mppi/midi/MPCPresetConf.h"

#include "lib/mppi/support/MPCTestPart.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace mppi;

namespace
{

const MPCPresetEntry NO_PRESET_ENTRY[] = { { -1, 0, 0, 0.0 } };
const MPCPresetConf::ConfData NONE_ONLY_LIST[] = { { NO_PRESET_ENTRY, "none" }, { nullptr, nullptr } };

}  // namespace

// The editor picks sources, curves and presets while the audio thread delivers
// controllers: the channels change only on the audio thread.
TEST(MPCThreads, settings_change_while_midi_flows)
{
	plx_test::MPCTestPart part(8, { 1, 3, 4, 6 });
	ASSERT_EQ(0, part.init_mpc(MPCPresetConf(NONE_ONLY_LIST)));
	MPCMgr& mgr = part.use_mpc_mgr();

	std::atomic<bool> done { false };
	std::thread audio([&] {
		for (int i = 0; ! done.load(std::memory_order_acquire); ++i)
		{
			part.process_mpc_changes();
			part.use_midi_receiver_mpc().send_midi_cc(0, 1 + (i % 8), i & 127);
			part.use_midi_receiver_mpc().send_midi_note_on(0, i & 127, float(i & 127), 0.0f, 1.0f, false);
		}
	});
	for (int i = 0; i < 4000; ++i)
	{
		// Runs over 1 to 7, so numbers that the part was not given (2, 5 and 7) are set too.
		const int p = 1 + (i % 7);
		// Gives -1 to 20, where -1 means no source.
		mgr.set_param_src(p, (i * 7) % 22 - 1);
		mgr.set_param_curve(p, i % 26);
		mgr.set_param_sens(p, (i % 9) - 4.0);
		if (i % 500 == 0)
		{
			mgr.use_preset_mgr().set_preset_param(0);
		}
	}
	// Set after the loop, so parameter 3 surely ends up connected.
	mgr.set_param_src(3, 5);
	done.store(true, std::memory_order_release);
	audio.join();

	// The last settings may have come after the audio loop's final pass. With that thread joined,
	// this one may apply them.
	part.process_mpc_changes();
	EXPECT_NE(nullptr, part.midi(3).use_dest(0).get_channel());
	for (int p : { 1, 4, 6 })
	{
		EXPECT_EQ(mgr.is_param_connected(p), part.midi(p).use_dest(0).get_channel() != nullptr) << p;
	}
}
