// SPDX-License-Identifier: MIT
// The glue of a small system: types built from the core's and the bus's packages, and the
// system's constants in a package of parameters alone.
package soc_cfg_pkg;
  parameter int unsigned NUM_HARTS = 4;
  localparam longint unsigned RESET_PC = 64'h0000_0000_8000_0000;
  parameter int TEMP_MIN = -40;
endpackage

package soc_pkg;
  import riscv_pkg::*;

  typedef axi_pkg::addr_t pc_t;

  typedef struct packed {
    pc_t              pc;
    riscv_pkg::priv_e priv;
    opcode_e          opcode;  // through the wildcard import
    axi_pkg::id_t     id;
  } fetch_req_t;

  // Codes that follow an explicit one count on from it.
  typedef enum logic [2:0] {
    IRQ_NONE,
    IRQ_TIMER = 3'd3,
    IRQ_SOFT,
    IRQ_EXT = 3'd6,
    IRQ_DEBUG
  } irq_e;

  // Two instructions fetched in one beat, slot 0 the one at the lower address, and the interrupt
  // pending when each was fetched.
  typedef struct packed {
    instr_u [1:0] slot;
    logic [1:0]   valid;
    priv_e        priv;
    irq_e [1:0]   irq;
  } fetch_pair_t;

  // `undefined` is the text of an undefined enumeration in C++: imported as `undefined_`.
  typedef enum logic [1:0] {
    CMO_CLEAN,
    CMO_FLUSH,
    CMO_INVAL,
    undefined
  } cmo_e;

  // A cache maintenance command; two of its members are C++ keywords.
  typedef struct packed {
    logic       valid;
    cmo_e       op;
    logic [3:0] register;
    logic       delete;
    axi_pkg::burst_e burst;
  } cache_cmd_t;
endpackage
