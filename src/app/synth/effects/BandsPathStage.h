#pragma once

#include "mppi/host/NotificationFlag.h"

#include <cstdint>

namespace jx_lib
{
class ParamSerialFlag12;
class ParamSerialFlag34;
class ParamSerialFlagGlobal;
}
namespace mppi
{
class PluginInternal;
}

// Which scratch rows each effect band reads, works in and sends to: three
// switches choose among eight layouts of bands in parallel or in series.
// Rebuilt and read on the audio thread, between the bands' blocks.
class BandsPathStage
{
public:
	static constexpr int NBR_BANDS = 4;
	static constexpr int NONE = -1;

	// Rows of one band: its own input, an added input (another band's
	// result), the row it works in and the row its result is added to.
	struct Cnx
	{
		int32_t _in;
		int32_t _in2;
		int32_t _work;
		int32_t _send;
	};

	explicit BandsPathStage(mppi::PluginInternal& plugin);
	virtual ~BandsPathStage() = default;
	BandsPathStage(BandsPathStage const&) = delete;
	BandsPathStage& operator=(BandsPathStage const&) = delete;

	// Registers "Band 12-34", "Band 1-2" and "Band 3-4" and lays the bands out
	// side by side.
	int init();
	void update_params(bool force);
	void update_cnx();
	void tick(long /*len*/) { update_params(false); }
	void set_default_state();
	Cnx const& use_band_connection(int band) const { return _cnx_arr[band]; }
	// Counts the layouts taken.
	uint32_t get_cnx_cnt() const { return _cnx_cnt; }
	// A tick would change nothing.
	bool is_idle() const { return ! _param_change_flag.get_state(); }

	bool get_serial_global_flag() const { return _serial_global_flag; }
	bool get_serial_12_flag() const { return _serial_12_flag; }
	bool get_serial_34_flag() const { return _serial_34_flag; }

	// Records of bands 1 to 4 for switches G ("Band 12-34"), A ("Band 1-2")
	// and B ("Band 3-4"), layout index 4 G + 2 A + B.
	static const Cnx _layout_arr[8][NBR_BANDS];

	void restore() {}
	void set_sample_freq(float /*fs*/) {}
	void update_time() {}
	void process_block(long /*len*/) {}
	void clear_buffers() {}

private:
	mppi::PluginInternal& _plugin;
	jx_lib::ParamSerialFlagGlobal* _serial_global_param = nullptr;
	jx_lib::ParamSerialFlag12* _serial_12_param = nullptr;
	jx_lib::ParamSerialFlag34* _serial_34_param = nullptr;
	mppi::NotificationFlag _param_change_flag;
	bool _serial_global_flag = false;
	bool _serial_12_flag = false;
	bool _serial_34_flag = false;
	Cnx _cnx_arr[NBR_BANDS] = {};
	uint32_t _cnx_cnt = 0;
};
