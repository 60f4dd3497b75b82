#pragma once

class QIODevice;

// Walks the marker segments of a JPEG file the way libjpeg reads them, to
// learn before decoding how many scans the decoder would go through: a
// progressive decoder walks every block of the picture at each scan, so a
// small file that repeats a scan thousands of times takes minutes.
//
// Like the decoder it skips any bytes up to the next 0xFF (the entropy-coded
// data of a scan, or garbage between segments), then fill bytes 0xFF; 0xFF
// 0x00 is a stuffed data byte. A segment is passed over by its length, so the
// bytes inside it are never taken for markers. The walk counts every
// start-of-scan the decoder could reach and stops only at the end of the image
// or of the data.
class JpegMarkerWalker
{
public:
    // The number of scans from the start of the device, counted up to one
    // beyond limit (a walk never goes further); 0 when the device holds no
    // JPEG. The device keeps its reading position.
    static int scans(QIODevice& device, int limit);
};
