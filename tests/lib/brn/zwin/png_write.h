/* Writes test PNGs with libpng; C because libpng reports errors by longjmp. */
#ifndef PLX_TEST_PNG_WRITE_H
#define PLX_TEST_PNG_WRITE_H

#ifdef __cplusplus
extern "C" {
#endif

struct plx_png_desc
{
	unsigned width;
	unsigned height;
	int bit_depth;
	int color_type;
	int interlace_flag;
	/* Rows packed as libpng expects them for the depth and type. */
	unsigned char const* rows_ptr;
	unsigned row_bytes;
	/* Palette as R, G, B triples, and tRNS alpha values (may be null). */
	unsigned char const* palette_ptr;
	int nbr_palette;
	unsigned char const* trns_ptr;
	int nbr_trns;
};

/* 0 on success. */
int plx_png_write(char const* path, struct plx_png_desc const* spec_ptr);

#ifdef __cplusplus
}
#endif

#endif
