/*
 * Keeps the four name bytes as they come, with no terminating zero added.
 */
#include "mppi/host/ChunkPluginId.h"

#include <cstring>

namespace mppi
{

const char ChunkPluginId::_id_plugin_id[NAME_LEN + 1] = "PIID";

void ChunkPluginId::set_name(const uint8_t* four_chars)
{
	std::memcpy(_name, four_chars, sizeof(_name));
}

}  // namespace mppi
