#pragma once

#include "synth/engine/OscSplInfo.h"
#include "synth/engine/SplProcGuiInterface.h"

#include "basic/LockFreeBuffer.h"
#include "mppi/host/NotificationFlag.h"

#include <atomic>
#include <cstdint>

// The sample store's news for the editor, kept on the DSP side: the store
// reports here, the editor polls on its own thread. Nothing the reporting
// thread calls reaches into the editor, so the editor may go at any time.
// The box takes reports while an editor keeps it open, as an editor hears
// only what comes after it links.
//
// Threads: the report hooks run on the store's reporting thread (the audio
// thread, or the main thread while no audio runs), one report at a time;
// they never wait. Each oscillator's record crosses in a lock-free triple
// buffer, so the editor never sees a half-written path. The rest runs on
// the editor's thread.
class SplGuiOutbox : public SplProcGuiInterface
{
public:
	static constexpr int NBR_OSC = 2;

	SplGuiOutbox();
	~SplGuiOutbox() override = default;
	SplGuiOutbox(SplGuiOutbox const&) = delete;
	SplGuiOutbox& operator=(SplGuiOutbox const&) = delete;

	// Editor's thread. A report under way when the box closes still lands.
	void open(bool open_flag) { _open_flag.store(open_flag, std::memory_order_release); }
	bool is_open() const { return _open_flag.load(std::memory_order_acquire); }
	GlobStatus get_glob_status() const { return GlobStatus(_glob_status.load(std::memory_order_acquire)); }
	bool has_news() const { return _notif_flag.get_state(); }
	void set_news() { _notif_flag.set(); }
	void reset_news() { _notif_flag.reset(); }
	// Copies in the last record posted for the oscillator; one being written
	// stays for a later look, and raises the news again.
	void take_osc(int osc, OscSplInfo& rec);
	// The oscillator whose sample turned out missing after loading, or -1.
	int get_pending_osc() const { return _pending_osc.load(std::memory_order_acquire); }
	void clear_pending_osc() { _pending_osc.store(-1, std::memory_order_release); }

private:
	void do_report_global_sample_status(GlobStatus status) override;
	void do_report_osc_sample_status(int osc, long key, SplStatus status) override;
	void do_set_osc_sample(int osc, long key, char const* path) override;

	bool is_taking() const { return _open_flag.load(std::memory_order_relaxed); }
	void post_osc(int osc);

	std::atomic<bool> _open_flag { false };
	std::atomic<int32_t> _glob_status { GlobStatus_OK };
	mppi::NotificationFlag _notif_flag;
	// Armed by the reporting thread, taken by the editor.
	std::atomic<int32_t> _pending_osc { -1 };
	// Reporting thread's own records, posted whole to the editor.
	OscSplInfo _report_arr[NBR_OSC];
	basic::LockFreeBuffer<OscSplInfo> _post_arr[NBR_OSC];
};
