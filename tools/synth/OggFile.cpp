/*
 * Encodes a mono wave into a complete Ogg Vorbis file in memory. Samples go in by chunks,
 * libvorbis turns them into blocks and then packets, and libogg gathers the packets into pages
 * whose bytes are appended to the result. Encoder owns the library state of one call; info, dsp
 * and block must be set up in that order, since each builds on the one before.
 */
#include "OggFile.h"

#include <algorithm>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace synth {

namespace {

// Everything libvorbis needs for one encode, torn down in the right order whatever happens.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // True once dsp, block and stream are set up. When the encoder refuses the settings it is
    // still false, and the destructor leaves those three alone.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// The page only points into the stream's own buffers, which the next call on the stream may reuse,
// so its bytes are copied at once.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// FNV-1a: a stable serial number per sound, so a rebuild writes the same file.
int SerialOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Clearing the top bit keeps the serial non-negative as an int.
    return static_cast<int>(h & 0x7fffffff);
}

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const Wave& wave, const std::string& name, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, wave.rate(), quality) != 0)
        throw std::runtime_error(name + ": the Vorbis encoder refuses " + std::to_string(wave.rate()) + " Hz mono");
    vorbis_comment_add_tag(&e.comment, "ENCODER", "pa_synth");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, SerialOf(name));
    e.analysing = true;

    std::vector<std::uint8_t> out;
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentPacket);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end a page of their own, as players expect.
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);

    constexpr std::size_t Chunk = 4096;
    const std::size_t total = wave.size();
    bool ended = false;
    // A wave of 10000 samples goes in as 4096, 4096 and 1808, then a pass with n == 0 signals the
    // end. An empty wave starts with that last pass and still gives a finished file.
    for (std::size_t at = 0; !ended;) {
        const std::size_t n = std::min(Chunk, total - at);
        if (n == 0) {
            vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(wave[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
            at += n;
        }
        // One chunk may complete no block or several, so each stage is drained before more samples
        // go in.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // If no page marked as the last came out, the rest is flushed here and the loop stops, so
        // the end is signalled only once.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
            ended = true;
        }
    }
    return out;
}

}  // namespace synth
