// Embeds the generated blobs, one aligned read-only symbol per block, in
// the order the generator writes them.

        .section .rodata

        .macro table_block blob, name, size
        .globl \name
        .type \name, @object
        .balign 64
\name:
        .incbin "\blob", blob_offset, \size
        .size \name, \size
        .set blob_offset, blob_offset + \size
        .endm

        .set blob_offset, 0
        table_block twophase_tables.bin, tessel_twophase_twistMove, 78732
        table_block twophase_tables.bin, tessel_twophase_flipMove, 73728
        table_block twophase_tables.bin, tessel_twophase_parityMove, 72
        table_block twophase_tables.bin, tessel_twophase_FRtoBR_Move, 427680
        table_block twophase_tables.bin, tessel_twophase_URFtoDLF_Move, 725760
        table_block twophase_tables.bin, tessel_twophase_URtoDF_Move, 725760
        table_block twophase_tables.bin, tessel_twophase_URtoUL_Move, 47520
        table_block twophase_tables.bin, tessel_twophase_MergeURtoULandUBtoDF, 225792
        table_block twophase_tables.bin, tessel_twophase_Slice_URFtoDLF_Parity_Prun, 483840
        table_block twophase_tables.bin, tessel_twophase_Slice_URtoDF_Parity_Prun, 483840
        table_block twophase_tables.bin, tessel_twophase_Slice_Twist_Prun, 541283
        table_block twophase_tables.bin, tessel_twophase_Slice_Flip_Prun, 506880

        .set blob_offset, 0
        table_block twophase_search_layout.bin, tessel_twophase_sliceMove, 17820
        table_block twophase_search_layout.bin, tessel_twophase_URFtoDLF_Move2, 403200
        table_block twophase_search_layout.bin, tessel_twophase_URtoDF_Move2, 403200
        table_block twophase_search_layout.bin, tessel_twophase_sliceParityMove2, 960
        table_block twophase_search_layout.bin, tessel_twophase_twistClassAndSymmetry, 4374
        table_block twophase_search_layout.bin, tessel_twophase_flipClassAndSymmetry, 4096
        table_block twophase_search_layout.bin, tessel_twophase_flipImage, 32768
        table_block twophase_search_layout.bin, tessel_twophase_sliceImage, 7920
        table_block twophase_search_layout.bin, tessel_twophase_Twist_Flip_Sym_Prun, 331776
        table_block twophase_search_layout.bin, tessel_twophase_Slice_Twist_Sym_Prun, 80190
        table_block twophase_search_layout.bin, tessel_twophase_Slice_Flip_Sym_Prun, 83160
        table_block twophase_search_layout.bin, tessel_twophase_phase1NearGoalFilters, 2394496
        table_block twophase_search_layout.bin, tessel_twophase_cornerClassAndSymmetry, 80640
        table_block twophase_search_layout.bin, tessel_twophase_edgeClassAndSymmetry, 80640
        table_block twophase_search_layout.bin, tessel_twophase_sliceParityImage, 768
        table_block twophase_search_layout.bin, tessel_twophase_udEdgeParity, 96
        table_block twophase_search_layout.bin, tessel_twophase_Slice_Corner_Sym_Prun, 129024
        table_block twophase_search_layout.bin, tessel_twophase_Slice_Edge_Sym_Prun, 127872
        table_block twophase_search_layout.bin, tessel_twophase_edgeImage, 645120
        table_block twophase_search_layout.bin, tessel_twophase_phase2NearGoalFilters, 1352960

        .section .note.GNU-stack,"",@progbits
