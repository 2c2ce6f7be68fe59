// SPDX-License-Identifier: MIT
// The register map of a small UART: offsets and the layout of each 32-bit register, reserved bits
// included.
package uart_regs_pkg;
  localparam logic [7:0] CTRL_OFFSET   = 8'h00;
  localparam logic [7:0] STATUS_OFFSET = 8'h04;
  localparam logic [7:0] BAUD_OFFSET   = 8'h08;

  typedef enum logic [1:0] {
    PARITY_NONE = 2'd0,
    PARITY_EVEN = 2'd1,
    PARITY_ODD  = 2'd2
  } parity_e;

  typedef enum logic [1:0] {
    STOP_1   = 2'd0,
    STOP_1_5 = 2'd1,
    STOP_2   = 2'd2
  } stop_e;

  typedef struct packed {
    logic [15:0] reserved_31_16;
    logic [3:0]  fifo_thresh;     // 15:12
    logic [3:0]  reserved_11_8;
    stop_e       stop_bits;       // 7:6
    parity_e     parity;          // 5:4
    logic        reserved_3;
    logic        loopback;        // 2
    logic        rx_en;           // 1
    logic        tx_en;           // 0
  } ctrl_reg_t;

  typedef struct packed {
    logic [23:0] reserved_31_8;
    logic [3:0]  rx_level;        // 7:4
    logic        overrun;         // 3
    logic        frame_err;       // 2
    logic        rx_valid;        // 1
    logic        tx_busy;         // 0
  } status_reg_t;

  typedef struct packed {
    logic [11:0] reserved_31_20;
    logic [19:0] divisor;
  } baud_reg_t;

  // Interrupt priorities, 4 bits for each of four sources in each of two banks: bank b's source s
  // in bits 16b+4s+3..16b+4s.
  typedef struct packed {
    logic [1:0][3:0][3:0] prio;
  } irq_prio_reg_t;
endpackage
