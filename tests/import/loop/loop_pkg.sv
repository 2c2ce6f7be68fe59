// SPDX-License-Identifier: MIT
// The types of the loop: imported with --strip-suffix _t, written back by sized::svTypes and
// imported again, they give the same header. Each typedef comes after those it needs, as svTypes
// writes them, and each enum and union belongs to a struct, since svTypes writes a record's types:
// a typedef of a vector or of a union alone would be lost on the way.
package loop_pkg;
  typedef enum logic [1:0] {
    KIND_DATA = 2'd0,
    KIND_CTRL = 2'd1,
    KIND_IDLE = 2'd3
  } kind_e;

  typedef struct packed {
    kind_e             kind;
    logic [3:0]        dest;
    logic signed [5:0] credit;
  } head_t;

  typedef enum logic {
    LANE_OFF,
    LANE_ON
  } lane_e;

  typedef struct packed {
    head_t [1:0]              heads;
    logic [3:0][7:0]          bytes;
    logic [1:0][2:0][3:0]     cube;
    lane_e [3:0]              lanes;
    logic signed [1:0][7:0]   deltas;
    union packed {
      head_t             head;
      logic [11:0]       raw;
      logic signed [11:0] offset;
    }                         payload;
    logic                     last;
  } beat_t;
endpackage
