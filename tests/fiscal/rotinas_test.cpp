/*
 * Calls the stored routines behind the fiscal documents by name and checks what they write or
 * return. A call sets the procedure name, then its parameters by position, and then uses ExecProc
 * for an update or an output parameter, or Open for a set of rows. The rows a test needs are
 * inserted just before, on top of the customers and products the fixture supplies.
 */
#include "FiscalTeste.h"

#include "frame/db/StoredProc.h"

class RotinasTeste : public FiscalTeste
{
protected:
    // Sends one event for number 33, series 1, the same pair as the sale in the test, which is how
    // the routine finds it. Only the status, the key and the time vary between calls.
    void evento(const char *cstat, const char *chave, const char *hora)
    {
        tStoredProc sp;
        sp.SetProcedureName(QStringLiteral("usp_IncEvento_Nfce"));
        sp.SetParams({QStringLiteral("P"), QString::fromLatin1(chave), QDateTime::fromString(QString::fromLatin1(hora), Qt::ISODate),
                      QStringLiteral("135"), QString::fromLatin1(cstat), QStringLiteral("motivo"), 33, 1, QStringLiteral("N"), 1, 10});
        sp.ExecProc();
    }
};

TEST_F(RotinasTeste, EventoNfceDaVenda)
{
    exec("INSERT INTO venda (codigo, data, resp, codfil, nfce_num, nfce_ser, valor) VALUES (10, '2024-03-05 10:00:00', 10, 1, 33, 1, 50)");
    exec("INSERT INTO fc_regs (codigo, numero, serie, codfil, especie) VALUES (1, 33, '1', 1, '65')");
    // Same number, series and branch as the record above but especie 55, so a deletion that
    // ignored especie would take this one too.
    exec("INSERT INTO fc_regs (codigo, numero, serie, codfil, especie) VALUES (2, 33, '1', 1, '55')");
    evento("100", "K1", "2024-03-05T10:01:00");
    EXPECT_EQ(valor(QStringLiteral("SELECT registro FROM eventos_nfce")).toString(), QStringLiteral("N"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regs")), 2);
    evento("102", "K2", "2024-03-05T10:02:00");
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT registro FROM eventos_nfce")).toString(), QStringLiteral("I"));
    EXPECT_EQ(valor(QStringLiteral("SELECT nfce_chv FROM venda WHERE codigo = 10")).toString(), QStringLiteral("K2"));
    // the voided number leaves the NFC-e record, not the note of another model
    EXPECT_EQ(conta(QStringLiteral("SELECT codigo FROM fc_regs")), 2);
    evento("101", "K2", "2024-03-05T10:03:00");
    EXPECT_EQ(valor(QStringLiteral("SELECT registro FROM eventos_nfce")).toString(), QStringLiteral("C"));

    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_Sped_RegC100Nfce"));
    sp.SetParams({1, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 31), QTime(23, 59)), 1});
    sp.Open();
    // The sale is still listed once after its event has become C.
    EXPECT_EQ(sp.DataSet().RecordCount(), 1);
}

TEST_F(RotinasTeste, AliquotaInterestadualDoCliente)
{
    exec("INSERT INTO aliquota (codigo, nome, valor, estado, interuf) VALUES (2, 'RJ7', 18, 'RJ', 7)");
    exec("INSERT INTO aliquota (codigo, nome, valor, estado, interuf) VALUES (3, 'RJ12', 18, 'RJ', 12)");
    auto taxa = [](int cliente) {
        tStoredProc sp;
        sp.SetProcedureName(QStringLiteral("usp_ChecaAliqInterUF"));
        // The third parameter is an output: it goes in empty and is read back at position 2 after
        // ExecProc.
        sp.SetParams({cliente, QStringLiteral("SP"), QVariant()});
        sp.ExecProc();
        return Currency::fromVariant(sp.Param(2));
    };
    EXPECT_EQ(taxa(10), Currency());
    // Of the two RJ rates on file, 7 and 12, customer 20 gets 12. Customer 10 gets zero rather
    // than an error.
    EXPECT_EQ(taxa(20), Currency(12));
}

TEST_F(RotinasTeste, ItensDoCupomParaOSped)
{
    // The lines add up to 100 and the sale is worth 91 after the discount of 9, which has to be
    // spread over the items.
    exec("INSERT INTO venda (codigo, data, codfil, valor, descacres) VALUES (50, '2024-03-05 10:00:00', 1, 91, -9)");
    exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, aliquota, subtotal) VALUES (50, 1, 1, 2, 25, 'T18', 50)");
    exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, aliquota, subtotal) VALUES (50, 2, 1, 2, 25, 'T18', 50)");
    // Neither this line, marked CANC, nor the next, with seq 0, may be returned. The first two
    // share product and rate and merge into one row with quantity 2 + 2 = 4.
    exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, aliquota, subtotal) VALUES (50, 3, 3, 1, 5, 'CANC', 5)");
    exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, aliquota, subtotal) VALUES (50, 0, 3, 1, 5, 'T18', 5)");
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_r460"));
    sp.SetParams({50});
    sp.Open();
    ASSERT_EQ(sp.DataSet().RecordCount(), 1);
    EXPECT_EQ(sp.FieldByName(QStringLiteral("quant")).AsCurrency(), Currency(4));
    // each line 50 x 91 / 100 = 45.5: whole values of the money columns divided as real numbers
    EXPECT_EQ(sp.FieldByName(QStringLiteral("vl_item")).AsCurrency(), Currency(91));
}

TEST_F(RotinasTeste, DadosDeTransmissaoDaNota)
{
    exec("INSERT INTO fc_nf (codigo, numero, posicao) VALUES (5, 1, 'F')");
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_AtuNf_Chave"));
    sp.SetParams({5, QStringLiteral("35240311222333000181550010000000011000000015")});
    sp.ExecProc();
    sp.SetProcedureName(QStringLiteral("usp_AtuNf_Lote"));
    sp.SetParams({5, 123});
    sp.ExecProc();
    // Trimmed so that padding in the column is not counted; 44 characters mean that the key was
    // stored whole.
    EXPECT_EQ(valor(QStringLiteral("SELECT nfe_key FROM fc_nf")).toString().trimmed().size(), 44);
    // conta returns the number the query selects, here the batch itself and not a count of rows.
    EXPECT_EQ(conta(QStringLiteral("SELECT nfe_lot FROM fc_nf")), 123);
    sp.SetProcedureName(QStringLiteral("usp_Escrit_Nfe"));
    sp.SetParams({5});
    sp.Open();
    EXPECT_EQ(sp.DataSet().RecordCount(), 0);   // a note without participant is not gathered
}
