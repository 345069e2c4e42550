/*
 * Runs the manifest routines against a complete database with two manifests, changing only the
 * first, so the second shows whether an update reached a row it should not.
 */
#include "common/BancoCompletoTest.h"

#include "fiscal/mdfe/UnitFuncoesMDFE.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"

#include <QDateTime>

class RotinasMdfe : public BancoCompletoTest
{
};

// The key, batch and receipt routines each touch their own column of their own manifest.
TEST_F(RotinasMdfe, AtualizamChaveLoteERecibo)
{
    const QDateTime d(QDate(2026, 12, 30), QTime(9, 0));
    // The two rows differ only in code and number, as :c fills both.
    for (int c : {1, 2})
        SQL_Executa(QStringLiteral("INSERT INTO fc_mdfe (codigo, modelo, numero, serie, dtemissao, ufdescarregamento, dtstatus, "
                                   "status, posicao, usuario, codfil) VALUES (:c, '58', :c, '1', :d, 'PR', :d, 'A', ' ', 1, 1)"),
                    {{QStringLiteral("c"), c}, {QStringLiteral("d"), d}});
    // The routines are registered before the first call by name.
    RegistraRotinasMDFe();
    const QString chave = QStringLiteral("42261212345678000195580010000001231876543210");
    AtuMDFeChave(1, chave);
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_AtuMDFe_Lote"));
    // The parameters go by position: the manifest's code, then the value. The same object serves
    // both calls, so name and parameters are set anew for each.
    sp.SetParams({1, 42});
    sp.ExecProc();
    sp.SetProcedureName(QStringLiteral("usp_AtuMDFe_Recibo"));
    sp.SetParams({1, QStringLiteral("421000012345678")});
    sp.ExecProc();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, mdfe_key, mdfe_lot, mdfe_rec FROM fc_mdfe ORDER BY codigo"), &q);
    EXPECT_EQ(q.Fields(1).AsString().trimmed(), chave);
    EXPECT_EQ(q.Fields(2).AsInteger(), 42);
    EXPECT_EQ(q.Fields(3).AsString().trimmed(), QStringLiteral("421000012345678"));
    // The second manifest must still have an empty key and a null batch.
    q.Next();
    EXPECT_TRUE(q.Fields(1).AsString().trimmed().isEmpty());
    EXPECT_TRUE(q.Fields(2).IsNull());
}
