/*
 * Writes one PNG file from a plain description of its header, optional palette and transparency,
 * and packed rows. The order follows libpng: header and chunks are set first, then written as
 * info, then the rows, then the end. Each failure it detects gives -1.
 */
#include "png_write.h"

#include <png.h>

#include <setjmp.h>
#include <stdio.h>

int plx_png_write(char const* path, struct plx_png_desc const* spec_ptr)
{
	FILE* volatile f = fopen(path, "wb");
	if (f == NULL)
	{
		return -1;
	}
	png_structp png_ptr = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
	png_infop info_ptr = png_create_info_struct(png_ptr);
	/* An error in a libpng call below jumps back here with a nonzero value, so one exit frees the
	   structs and closes the file. */
	if (setjmp(png_jmpbuf(png_ptr)) != 0)
	{
		png_destroy_write_struct(&png_ptr, &info_ptr);
		fclose(f);
		return -1;
	}
	png_init_io(png_ptr, f);
	png_set_IHDR(png_ptr, info_ptr, spec_ptr->width, spec_ptr->height, spec_ptr->bit_depth,
		spec_ptr->color_type, spec_ptr->interlace_flag ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
		PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	if (spec_ptr->palette_ptr != NULL)
	{
		png_color pal [256];
		for (int i = 0; i < spec_ptr->nbr_palette; ++i)
		{
			pal [i].red = spec_ptr->palette_ptr [i * 3];
			pal [i].green = spec_ptr->palette_ptr [i * 3 + 1];
			pal [i].blue = spec_ptr->palette_ptr [i * 3 + 2];
		}
		png_set_PLTE(png_ptr, info_ptr, pal, spec_ptr->nbr_palette);
	}
	if (spec_ptr->trns_ptr != NULL)
	{
		png_set_tRNS(png_ptr, info_ptr, spec_ptr->trns_ptr, spec_ptr->nbr_trns, NULL);
	}
	png_write_info(png_ptr, info_ptr);
	/* Gives 7 passes for Adam7 and 1 otherwise; every pass is fed the full set of rows. */
	int const nbr_pass = png_set_interlace_handling(png_ptr);
	for (int pass = 0; pass < nbr_pass; ++pass)
	{
		for (unsigned r = 0; r < spec_ptr->height; ++r)
		{
			png_write_row(png_ptr, spec_ptr->rows_ptr + (size_t) r * spec_ptr->row_bytes);
		}
	}
	png_write_end(png_ptr, info_ptr);
	png_destroy_write_struct(&png_ptr, &info_ptr);
	fclose(f);
	return 0;
}
