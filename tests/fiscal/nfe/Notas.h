// The fixture notes whose whole text is checked against the files in dados/.
#pragma once

#include "NFeTxtTeste.h"

// Builds four complete notes, each by one method that inserts the note, its items and the rows its
// references lead to. fixtures() lists them with a name, a note code and the method, so a test can
// go through the list, run the method on itself and generate that code. The header totals are
// typed in and not taken from totaliza(), so a change to an item means working them out again by
// hand. The methods use fixed codes and some change the settings or the branch, so they count on
// the state SetUp() leaves.
class NotasNFe : public NFeTxtTeste
{
protected:
    // `codigo` has to be the code that `monta` passes to nota(), since nothing else ties the two
    // together.
    struct Fixture
    {
        const char *nome;
        int codigo;
        // A pointer to a member function, called on the running test as (this->*f.monta)().
        void (NotasNFe::*monta)();
    };
    // Static, so the list can be had without a test object. The entries are built once, on the
    // first call.
    static const QList<Fixture> &fixtures()
    {
        static const QList<Fixture> f = {
            {"venda_estadual", 1, &NotasNFe::vendaEstadual},
            {"interestadual_consumidor", 2, &NotasNFe::interestadualConsumidor},
            {"devolucao", 3, &NotasNFe::devolucao},
            {"simples_nacional", 4, &NotasNFe::simplesNacional},
        };
        return f;
    }

    // Sale in the state to a contributor: delivery address, a sale reference with
    // its coupon and its order's installments, a carrier with vehicle and volumes.
    void vendaEstadual()
    {
        // The totals follow from the items: 25 at 18% is 4.50 of ICMS, 25 at 2% is 0.50 of FCP,
        // and 25 at 10% is 2.50 of IPI. Products of 125 plus 1.50 freight and 2.50 IPI make 129.
        nota(1, {{"bicms", 25}, {"vicms", 4.5}, {"vl_fcp", 0.5}, {"totitens", 125}, {"frete", 1.5}, {"ipi", 2.5},
                 {"totnf", 129}, {"transport", 40}, {"transport_mode", "0"},
                 {"transportplaca", "ABC1D23"}, {"transportuf", "SP"}, {"transportrntc", "12345678"}, {"pesob", 12.5},
                 {"pesol", 12}, {"nfe_vol", "2"}, {"nfe_esp", "CAIXA"}, {"nfe_marca", "ORVAN"}, {"nfe_numeracao", "1-2"},
                 {"obsf", "Pedido 900"}, {"obsc", "Entregar no período da manhã"}});
        item(1, 1, 1, "5102", "000",
             {{"quant", 10}, {"unitario", 2.5}, {"bicms", 25}, {"aicms", 18}, {"ipitribut", "50"}, {"calcipi", "P"},
              {"baseipi", 25}, {"aliqipi", 10}, {"vipi", 2.5}, {"cstpis", "01"}, {"basepis", 25}, {"aliqpis", 1.65},
              {"cstcofins", "01"}, {"basecofins", 25}, {"aliqcofins", 7.6}, {"aliq_fcp", 2}, {"base_fcp", 25},
              {"vl_fcp", 0.5}, {"eannf", "7891234567895"}});
        // Situation 60, with the tax already retained: bst and vst are filled in, but the header
        // has no ST total and the 5.00 is not in totnf.
        item(1, 2, 2, "5405", "160",
             {{"un", "PÇ"}, {"bicms", 0}, {"aicms", 0}, {"bst", 100}, {"pst", 18}, {"vst", 5}, {"frete", 1.5},
              {"cstpis", "04"}, {"cstcofins", "06"}});
        exec("INSERT INTO cliend (codigo, resp, tipo, endereco, numero, compto, bairro, municipio) VALUES "
             "(5, 10, 'E', 'RUA DA ENTREGA', 77, 'FUNDOS', 'MOÓCA', 1)");
        // Links note 1 to address 5 of customer 10; procend.codend has to match cliend.codigo.
        exec("INSERT INTO procend (codigo, tipo, codend) VALUES (1, 'N', 5)");
        // 900 is the key the sale's other rows share: codvnd in the two coupons, codigo in the
        // order and processo in the installments.
        exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (1, 900, 'V')");
        exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (4567, 1, 900), (4568, 1, 900)");
        exec("INSERT INTO at_pedido (codigo, pagtobo) VALUES (900, '0')");
        // The two 'AB' installments add up to the note's 129. The 'CA' one of 10 would bring the
        // sum to 139, so it shows if it gets into the file.
        exec("INSERT INTO receber (codigo, docto, parcela, processo, posicao, vencto, valor, valorab) VALUES "
             "(71, 'AT-000900', 1, 900, 'AB', '2026-04-05', 64.5, 64.5), (72, 'AT-000900', 2, 900, 'AB', '2026-05-05', 64.5, 64.5), "
             "(73, 'AT-000900', 3, 900, 'CA', '2026-06-05', 10, 10)");
    }

    // Sale to a consumer in another state, in homologation: the destination share,
    // no freight, the operation's text for a blank nature, a customer-return reference.
    void interestadualConsumidor()
    {
        // Replaces the 1 set by SetUp() and has to come before the file is generated.
        Config(QStringLiteral("nfeAmbiente"), QStringLiteral("2"));
        // The discount comes off the total, 100 - 5 = 95, but not off the ICMS base, which stays
        // at 100 and gives 12.00 at 12%.
        nota(2, {{"resp", 20}, {"natureza", ""}, {"bicms", 100}, {"vicms", 12}, {"totitens", 100}, {"desconto", 5}, {"totnf", 95}});
        item(2, 1, 1, "6108", "000",
             {{"aicms", 12}, {"cstpis", "99"}, {"basepis", 100}, {"aliqpis", 1.65}, {"cstcofins", "49"}, {"basecofins", 100},
              {"aliqcofins", 7.6}, {"descto", 5}});
        // The rate within RJ for product 1 is 20, against 12 on the way from SP, 8 points apart,
        // with 2 of FCP besides.
        exec("INSERT INTO esticmsinteruf (codigo, uf, aliqicms, aliqfcp) VALUES (1, 'RJ', 20, 2)");
        exec("INSERT INTO devoluc (codigo, nvenda) VALUES (700, 800)");
        exec("INSERT INTO eventos_nfce (codvnd, chave, ambiente, datahora, nprot, cstat, xmotivo, numero, serie, registro, coduser) "
             "VALUES (800, '35260311222333000181650010000008001000008005', 1, '2026-03-01 10:00:00', '135260000000001', 100, "
             "'Autorizado', 800, 1, 'V', 1)");
    }

    // Return of goods to a supplier in ES: every CFOP a return one, a purchase
    // return by paper note and by key, a movement with hand-typed references.
    void devolucao()
    {
        // The base is 0 although both items keep item()'s default of 100, because situations 40
        // and 41 carry none. Products are 2 x 100 + 100 = 300, and with 3.00 of IPI the note comes
        // to 303.
        nota(3, {{"resp", 50}, {"natureza", "DEVOLUÇÃO DE COMPRA"}, {"bicms", 0}, {"totitens", 300}, {"ipi", 3}, {"totnf", 303},
                 {"transport", 41}, {"transport_mode", "1"}});
        item(3, 1, 1, "6202", "041",
             {{"quant", 2}, {"ipitribut", "99"}, {"calcipi", "V"}, {"baseipi", 2}, {"aliqipi", 1.5}, {"vipi", 3}});
        item(3, 2, 2, "6202", "040", {{"ipitribut", "53"}, {"cstpis", "08"}, {"cstcofins", "09"}});
        exec("INSERT INTO compradv (codigo, codcompra, data, posicao, codfil, usuario) VALUES (300, 301, '2026-03-01', 'F', 1, 1), "
             "(310, 302, '2026-03-01', 'F', 1, 1), (320, 303, '2026-03-01', 'F', 1, 1)");
        // The three purchases differ in what identifies them: 301 has a series and a number with
        // text in front, 302 has an access key, and 303 has neither number nor key.
        exec("INSERT INTO compra (codigo, fornec, serie, refcia, chavenfe, emissao) VALUES "
             "(301, 50, '1', 'NF 001234', '', '2026-02-10'), "
             "(302, 50, '2', '', '32260233444555000100550020000004561000004562', '2026-02-11'), "
             "(303, 50, '', '', '', '2026-02-12')");
        // One row holds both kinds of typed reference: two access keys separated by ";" and the
        // fields of a paper note, with a two-digit year and a month without a leading zero.
        exec("INSERT INTO movintc (codigo, nferefavulsas, ufrefnf, emissaoanonf, emissaomesnf, cpfcgcnf, serienf, numerorefnf) "
             "VALUES (400, '35260111222333000181550010000001231000001230;35260111222333000181550010000001241000001241', 'SP', "
             "'26', '1', '11.222.333/0001-81', '1', '555')");
        // `tipo` says which table codvnd points to: for 'F' it is compradv, whose codcompra leads
        // on to compra, and for 'M' it is movintc.
        exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (3, 300, 'F'), (3, 310, 'F'), (3, 320, 'F'), (3, 400, 'M')");
    }

    // Simples Nacional branch: CSOSN 101 and 201 credits stated in the notes,
    // approximate taxes hidden, auxiliary product codes, a return-coupon reference.
    void simplesNacional()
    {
        // SetUp() loaded branch 1, so the branch is changed here to agree with the note's codfil 2
        // and crt 1.
        tAmbiente::Instancia().CarregaFilial(2);
        Config(QStringLiteral("NfeAlterarCodigo"), QStringLiteral("TRUE"));
        Config(QStringLiteral("NfeSelecCodAuxiliar"), QStringLiteral("2"));
        // CSOSN 101 and 201 put nothing in the ICMS base, hence bicms 0. The total is 2 x 50 + 200
        // = 300 of products plus 16.40 of ST, and the ST base is 200 plus 40% = 280.
        nota(4, {{"codfil", 2}, {"crt", "1"}, {"bicms", 0}, {"totitens", 300}, {"bsubst", 280}, {"vsubst", 16.4}, {"totnf", 316.4},
                 {"flag_ocultar_tributos", "1"},
                 {"obsc", "Obrigado pela preferência"}});
        item(4, 1, 1, "5102", "101", {{"quant", 2}, {"unitario", 50}, {"aicms", 2.5}});
        item(4, 2, 2, "5403", "201",
             {{"quant", 1}, {"unitario", 200}, {"bicms", 200}, {"aicms", 3}, {"mvast", 40}, {"bst", 280}, {"vst", 16.4}});
        // The branch's rate differs from both item rates on purpose of the check: on the first
        // item's 100, 2.75% gives 2.75 and the item's own 2.5% gives 2.50, so the text shows which
        // one was taken.
        exec("INSERT INTO fc_paramsimples (codigo, codfil, aliqcredicms) VALUES (1, 2, 2.75)");
        exec("INSERT INTO devoluc (codigo, nvenda) VALUES (701, 801)");
        exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (77, 1, 801)");
        // For 'D' the reference goes through devoluc: 701 leads to sale 801, and that to coupon
        // 77.
        exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (4, 701, 'D')");
    }
};
