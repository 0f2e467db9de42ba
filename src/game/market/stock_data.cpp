/*
 * Builds the two word lists behind generated stock names once and shares them through a single
 * instance. The constructor fills both vectors, and `instance` hands out a const reference, so
 * callers can only read them. A word's weight in the draw is how often it is listed, so adding,
 * removing or repeating an entry shifts the odds of every other word in that list.
 */
#include "game/market/stock_data.h"

namespace qm {

const StockData& StockData::instance() {
  // Built on the first call and kept until the program ends; the language makes this first
  // construction happen once even when several threads ask together.
  static const StockData data;
  return data;
}

// Repeats count: QUARK stands twice among the 97 first parts, so a uniform pick gives it 2 times
// in 97, and LIFT twice among the 100 second parts, 2 in 100. SYNC, BYTE and FOCUS stand in both
// lists, so both parts of a name can be the same word.
StockData::StockData()
    : rand_name_1{"NEXUS", "QUANT", "VYRON", "BLITZ", "ZEPHYR", "CIRCA", "VORTEX", "PLUTO", "RADAR",
                  "ZONIC", "LYRIC", "BLAZE", "MORPH", "CRISP",  "OPTIX", "NYXON",  "STRAT", "TITAN",
                  "AXION", "PIXEL", "FLEXO", "QUARK", "NOVUS",  "ORBIT", "SYNC",   "CUBIX", "INOVA",
                  "FLARE", "PIVOT", "IONIC", "LUMEN", "GRAVY",  "ASTRO", "PRISM",  "RHYTH", "SOLID",
                  "KORUS", "ECLIP", "TERRA", "LOKUS", "MAVEN",  "NEXON", "HELIX",  "RAPID", "WAVIX",
                  "PROXY", "CLYDE", "FINIX", "STRIX", "VISTA",  "LEVOX", "DELTA",  "QUARK", "VIRAL",
                  "CRUX",  "GLOBE", "NIMIX", "STELL", "MAGNA",  "ULTRA", "PULSE",  "APEX",  "VORTX",
                  "ENVOY", "FIERO", "BYTE",  "TORRE", "NOMAD",  "VERTX", "NEXUS",  "LYNX",  "VIGOR",
                  "BLEND", "TEMPO", "PIVOT", "SOLAR", "RIVET",  "FORTE", "QUOTA",  "HYPER", "TYPHO",
                  "FOCUS", "ZENIX", "MORPH", "VIGIL", "NYTRO",  "TRIAD", "RADIX",  "FEROX", "IONIX",
                  "ZYLON", "SOLIX", "VORTA", "AMPEX", "DYNAM",  "SYNTH", "PAXON"},
      rand_name_2{"SYSTEM", "INC",  "SYS",    "CO",    "LABS",    "WORKS", "GROUP", "MEDIA",
                  "PRO",    "NET",  "CORE",   "DATA",  "SOFT",    "WORLD", "ZONE",  "PLUS",
                  "GLOBAL", "EDGE", "STAR",   "ONE",   "WEB",     "SYNC",  "WARE",  "LTD",
                  "MAX",    "DIGI", "FIRM",   "BIZ",   "COM",     "MART",  "LINK",  "NETS",
                  "DESK",   "PORT", "FLOW",   "BYTE",  "NODE",    "LITE",  "GRID",  "GATE",
                  "WAY",    "SERV", "POINT",  "FORCE", "SYSTEMS", "PLAN",  "CUBE",  "MAP",
                  "BITS",   "MIND", "MET",    "CONS",  "TRADE",   "VENT",  "PARTS", "CHEM",
                  "LIFT",   "TOOL", "CELL",   "BIO",   "FLEX",    "FIX",   "WISE",  "FIT",
                  "SCOPE",  "MOVE", "KEY",    "RUSH",  "TONE",    "HUB",   "BASE",  "FIN",
                  "GEN",    "KIT",  "SOURCE", "ECO",   "PACT",    "CART",  "FUND",  "MIX",
                  "TASK",   "GEAR", "CREW",   "EASY",  "RIDE",    "FORM",  "LIFT",  "TRACK",
                  "SIGHT",  "SCAN", "GROW",   "PEAK",  "HUNT",    "FUSE",  "CODE",  "FOCUS",
                  "JUMP",   "FLOW", "BLAST",  "SPARK"} {}

}  // namespace qm
