#pragma once

#include "basic/LockFreeBuffer.h"
#include "mppi/varnix/VarnLedMgrDspInterface.h"

#include <array>
#include <atomic>

namespace mppi
{

// One light per key of the Varnix zone. A fade runs linearly from what is
// shown to a target and advances by whole sub-blocks. Nothing here allocates,
// locks or waits.
template <int N>
class VarnLedMgr : public VarnLedMgrDspInterface
{
public:
	static constexpr int NBR_KEYS = N;

	VarnLedMgr() = default;
	VarnLedMgr(VarnLedMgr const& other) = delete;
	VarnLedMgr& operator=(VarnLedMgr const& other) = delete;
	~VarnLedMgr() override = default;

	// VarnLedMgrInterface
	int get_nbr_key() const override { return N; }
	float get_key_led_value(int key) const override;
	void activate(bool flag) override { _active_flag.store(flag, std::memory_order_release); }
	bool is_active() const override { return _active_flag.load(std::memory_order_acquire); }
	void reset_async(int key) override { _key_buf.write(key); }

	// VarnLedMgrDspInterface
	int init() override;
	void restore() override {}
	void morph_to(int key, float time) override;
	void morph_to(const LedValue* list, float time, int nbr) override;
	void morph_back(float time) override;
	void stop() override { _fade_len = 0; }
	void reset(int key) override;
	void set_sample_freq(float fs) override { _sample_freq = fs; }
	void tick(int nbr_spl) override;

private:
	// Lights are read by the editor while the audio thread writes them.
	typedef std::array<std::atomic<float>, N> LedArray;

	enum Role
	{
		Role_FROM = 0,
		Role_TO,
		Role_CUR,

		Role_NBR_ELT
	};

	LedArray& use_arr(int role) { return _led_arr[_index_arr[role]]; }
	LedArray const& use_arr(int role) const { return _led_arr[_index_arr[role]]; }
	void clear_arr(LedArray& arr);
	void start_fade(float time);
	static bool is_key(int key) { return key >= 0 && key < N; }

	std::array<LedArray, Role_NBR_ELT> _led_arr {};
	std::array<int, Role_NBR_ELT> _index_arr { { 0, 1, 2 } };
	float _sample_freq = 0.0f;  // Hz
	int _fade_pos = 0;          // samples
	int _fade_len = 0;          // samples
	std::atomic<bool> _active_flag { false };
	basic::LockFreeBuffer<int> _key_buf;
};

extern template class VarnLedMgr<12>;

}  // namespace mppi
