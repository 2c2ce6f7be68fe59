// SPDX-License-Identifier: MIT
// The base integer instruction set of a small 32-bit RISC-V core: opcodes, the six instruction
// formats and the union of them, machine-mode CSR addresses and privilege levels.
package riscv_pkg;
  parameter int unsigned XLEN = 32;
  localparam int unsigned NUM_REGS = 32;

  typedef enum logic [6:0] {
    OPC_LOAD     = 7'b000_0011,
    OPC_MISC_MEM = 7'b000_1111,
    OPC_OP_IMM   = 7'b001_0011,
    OPC_AUIPC    = 7'b001_0111,
    OPC_STORE    = 7'b010_0011,
    OPC_OP       = 7'b011_0011,
    OPC_LUI      = 7'b011_0111,
    OPC_BRANCH   = 7'b110_0011,
    OPC_JALR     = 7'b110_0111,
    OPC_JAL      = 7'b110_1111,
    OPC_SYSTEM   = 7'b111_0011
  } opcode_e;

  typedef logic [$clog2(NUM_REGS)-1:0] reg_idx_t;
  typedef logic [2:0] funct3_t;
  typedef logic [6:0] funct7_t;

  typedef struct packed {
    funct7_t  funct7;
    reg_idx_t rs2;
    reg_idx_t rs1;
    funct3_t  funct3;
    reg_idx_t rd;
    opcode_e  opcode;
  } r_type_t;

  typedef struct packed {
    logic signed [11:0] imm;
    reg_idx_t rs1;
    funct3_t  funct3;
    reg_idx_t rd;
    opcode_e  opcode;
  } i_type_t;

  typedef struct packed {
    logic [6:0] imm_11_5;
    reg_idx_t   rs2;
    reg_idx_t   rs1;
    funct3_t    funct3;
    logic [4:0] imm_4_0;
    opcode_e    opcode;
  } s_type_t;

  typedef struct packed {
    logic       imm_12;
    logic [5:0] imm_10_5;
    reg_idx_t   rs2, rs1;
    funct3_t    funct3;
    logic [3:0] imm_4_1;
    logic       imm_11;
    opcode_e    opcode;
  } b_type_t;

  typedef struct packed {
    logic [19:0] imm_31_12;
    reg_idx_t    rd;
    opcode_e     opcode;
  } u_type_t;

  typedef struct packed {
    logic        imm_20;
    logic [9:0]  imm_10_1;
    logic        imm_11;
    logic [7:0]  imm_19_12;
    reg_idx_t    rd;
    opcode_e     opcode;
  } j_type_t;

  // An instruction word, read in whichever format its opcode gives, or as its bits.
  typedef union packed {
    r_type_t     r;
    i_type_t     i;
    s_type_t     s;
    b_type_t     b;
    u_type_t     u;
    j_type_t     j;
    logic [31:0] raw;
  } instr_u;

  typedef enum logic [11:0] {
    CSR_MSTATUS  = 12'h300,
    CSR_MISA     = 12'h301,
    CSR_MIE      = 12'h304,
    CSR_MTVEC    = 12'h305,
    CSR_MSCRATCH = 12'h340,
    CSR_MEPC     = 12'h341,
    CSR_MCAUSE   = 12'h342,
    CSR_MTVAL    = 12'h343,
    CSR_MIP      = 12'h344,
    CSR_CYCLE    = 12'hC00,
    CSR_TIME     = 12'hC01,
    CSR_INSTRET  = 12'hC02,
    CSR_MHARTID  = 12'hF14
  } csr_addr_e;

  typedef enum logic [1:0] {
    PRIV_U = 2'b00,
    PRIV_S = 2'b01,
    PRIV_M = 2'b11
  } priv_e;

  // csrrw, csrrs, csrrc and their immediate forms: an I-type whose immediate is a CSR address.
  typedef struct packed {
    csr_addr_e csr;
    reg_idx_t  rs1;
    funct3_t   funct3;
    reg_idx_t  rd;
    opcode_e   opcode;
  } csr_instr_t;
endpackage
