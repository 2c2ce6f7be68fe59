// SPDX-License-Identifier: MIT
// For the cross-check of the imported records: `sel` picks a member of each record, which is set
// to all ones and the other members to zeros; each output is that record's packed word. `part`
// picks an element of an array member, or a member of a union's alternative, for part_word and
// lane_word alone.
`define ONES(member) member = type(member)'('1)

module import_fields (
  input  logic [7:0]  sel,
  input  logic [7:0]  part,
  output logic [31:0] i_word,
  output logic [31:0] s_word,
  output logic [31:0] b_word,
  output logic [31:0] j_word,
  output logic [31:0] csr_word,
  output logic [66:0] aw_word,
  output logic [74:0] w_word,
  output logic [31:0] ctrl_word,
  output logic [44:0] fetch_word,
  output logic [9:0]  cmd_word,
  output logic [73:0] pair_word,
  output logic [71:0] lanes_word,
  output logic [73:0] part_word,
  output logic [71:0] lane_word,
  output logic [31:0] prio_word
);
  riscv_pkg::i_type_t        i;
  riscv_pkg::s_type_t        s;
  riscv_pkg::b_type_t        b;
  riscv_pkg::j_type_t        j;
  riscv_pkg::csr_instr_t     csr;
  axi_pkg::aw_chan_t         aw;
  axi_pkg::w_chan_t          w;
  uart_regs_pkg::ctrl_reg_t  ctrl;
  soc_pkg::fetch_req_t       fetch;
  soc_pkg::cache_cmd_t       cmd;
  soc_pkg::fetch_pair_t      pair, pair_part;
  axi_pkg::w_lanes_t         lanes, lanes_part;
  uart_regs_pkg::irq_prio_reg_t prio_part;

  always_comb begin
    i = '0; s = '0; b = '0; j = '0; csr = '0; aw = '0; w = '0; ctrl = '0; fetch = '0; cmd = '0;
    pair = '0; lanes = '0;
    case (sel)
      0: begin
        `ONES(i.imm); `ONES(s.imm_11_5); `ONES(b.imm_12); `ONES(j.imm_20); `ONES(csr.csr);
        `ONES(aw.id); `ONES(w.data); `ONES(ctrl.reserved_31_16); `ONES(fetch.pc); `ONES(cmd.valid);
        pair.slot = '1; lanes.lane = '1;  // no cast to an array
      end
      1: begin
        `ONES(i.rs1); `ONES(s.rs2); `ONES(b.imm_10_5); `ONES(j.imm_10_1); `ONES(csr.rs1);
        `ONES(aw.addr); `ONES(w.strb); `ONES(ctrl.fifo_thresh); `ONES(fetch.priv); `ONES(cmd.op);
        `ONES(pair.valid); `ONES(lanes.strb);
      end
      2: begin
        `ONES(i.funct3); `ONES(s.rs1); `ONES(b.rs2); `ONES(j.imm_11); `ONES(csr.funct3);
        `ONES(aw.len); `ONES(w.last); `ONES(ctrl.reserved_11_8); `ONES(fetch.opcode); `ONES(cmd.register);
        `ONES(pair.priv);
      end
      3: begin
        `ONES(i.rd); `ONES(s.funct3); `ONES(b.rs1); `ONES(j.imm_19_12); `ONES(csr.rd);
        `ONES(aw.size); `ONES(w.user); `ONES(ctrl.stop_bits); `ONES(fetch.id); `ONES(cmd.delete);
        pair.irq[0] = soc_pkg::IRQ_DEBUG; pair.irq[1] = soc_pkg::IRQ_DEBUG;
      end
      4: begin
        `ONES(i.opcode); `ONES(s.imm_4_0); `ONES(b.funct3); `ONES(j.rd); `ONES(csr.opcode);
        `ONES(aw.burst); `ONES(ctrl.parity); `ONES(cmd.burst);
      end
      5: begin `ONES(s.opcode); `ONES(b.imm_4_1); `ONES(j.opcode); `ONES(aw.lock); `ONES(ctrl.reserved_3); end
      6: begin `ONES(b.imm_11); `ONES(aw.cache); `ONES(ctrl.loopback); end
      7: begin `ONES(b.opcode); `ONES(aw.prot); `ONES(ctrl.rx_en); end
      8: begin `ONES(aw.qos); `ONES(ctrl.tx_en); end
      9: `ONES(aw.region);
      10: `ONES(aw.user);
      default: ;
    endcase
  end

  always_comb begin
    pair_part = '0; lanes_part = '0; prio_part = '0;
    case (part)
      0: pair_part.slot[0] = '1;
      1: pair_part.slot[1] = '1;
      2: begin `ONES(pair_part.slot[1].i.rs1); pair_part.slot[1].i.opcode = riscv_pkg::OPC_LOAD; end
      3: begin `ONES(pair_part.slot[0].b.imm_4_1); pair_part.slot[0].b.opcode = riscv_pkg::OPC_LOAD; end
      4: `ONES(pair_part.irq[0]);
      5: `ONES(pair_part.irq[1]);
      default: ;
    endcase
    if (part < 8) begin
      lanes_part.lane[part[2:0]] = '1;
      prio_part.prio[part[2]][part[1:0]] = '1;
    end
  end

  assign i_word = i;
  assign s_word = s;
  assign b_word = b;
  assign j_word = j;
  assign csr_word = csr;
  assign aw_word = aw;
  assign w_word = w;
  assign ctrl_word = ctrl;
  assign fetch_word = fetch;
  assign cmd_word = cmd;
  assign pair_word = pair;
  assign lanes_word = lanes;
  assign part_word = pair_part;
  assign lane_word = lanes_part;
  assign prio_word = prio_part;
endmodule
