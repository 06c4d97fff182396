/* The FreeType modules the browser build keeps: one TrueType font, drawn anti-aliased. No
   PostScript glyph names: the font maps characters through its own table, and the names' lists
   were 33 KB of what a phone downloads before the first frame (brotli). */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
