// Final fixes: the NF-e position of authorised notes, three foreign keys
// and the fiscal books' lookup indexes when missing, the default ABC-curve limits and the data fixes of old versions.
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Dialeto.h"

#include "frame/messages/Mensagens.h"

namespace esquema {

const std::vector<RestricaoFinal> &restricoesFinais()
{
    static const std::vector<RestricaoFinal> lista = {
        {"FK_ESTOQUE_FORNEC",
         "UPDATE ESTOQUE SET FORNEC = NULL WHERE FORNEC IS NOT NULL AND FORNEC NOT IN (SELECT CODIGO FROM CLIENTE)",
         "ALTER TABLE ESTOQUE ADD CONSTRAINT FK_ESTOQUE_FORNEC FOREIGN KEY (FORNEC) REFERENCES CLIENTE (CODIGO)"},
        {"FK_ESTOQUE_FABRIC",
         "UPDATE ESTOQUE SET FABRIC = NULL WHERE FABRIC IS NOT NULL AND FABRIC NOT IN (SELECT CODIGO FROM CLIENTE)",
         "ALTER TABLE ESTOQUE ADD CONSTRAINT FK_ESTOQUE_FABRIC FOREIGN KEY (FABRIC) REFERENCES CLIENTE (CODIGO)"},
        {"FK_ICARTAO_ADMC", nullptr,
         "ALTER TABLE ICARTAO ADD CONSTRAINT FK_ICARTAO_ADMC FOREIGN KEY (ADMC) REFERENCES ADMC (CODIGO)"},
    };
    return lista;
}

void tAtuBancoDados::execDiversosFinal()
{
    MsgStatus(QStringLiteral("Efetuando otimizações na base de dados..."));
    executa(QStringLiteral("UPDATE FC_NF SET POSICAO = 'F' WHERE MODELO = '55' AND NFE_SIT = 'A'"));
    for (const auto &r : restricoesFinais()) {
        if (checaObjeto(QString::fromLatin1(r.nome)))
            continue;
        if (r.limpeza)
            executa(QString::fromLatin1(r.limpeza));
        executa(QString::fromLatin1(r.sql));
    }
    // the lookups of the fiscal books (a document's items in their order and its ledger record;
    // a note's items also give their products from the index alone) and of the point-of-sale reports
    static const struct
    {
        const char *nome, *tabela, *colunas;
    } buscas[] = {
        {"IX_ICOMPRA_CODIGO_SEQ", "ICOMPRA", "CODIGO,SEQ"},   {"IX_FC_NFI_CODIGO_SEQ_PROD", "FC_NFI", "CODIGO,SEQ,CODPROD"},
        {"IX_VENDAI_NVENDA", "VENDAI", "NVENDA"},         {"IX_FC_REGEI_CODIGO", "FC_REGEI", "CODIGO"},
        {"IX_FC_REGSI_CODIGO", "FC_REGSI", "CODIGO"},     {"IX_FC_REGE_CODVINCULADO", "FC_REGE", "CODVINCULADO"},
        {"IX_FC_REGS_CODVINCULADO", "FC_REGS", "CODVINCULADO"},
        // the point-of-sale audits: a sale's cash movements and a period's
        {"IX_MOVPDV_PROCESSO", "MOVPDV", "PROCESSO"},     {"IX_MOVPDV_DATA", "MOVPDV", "DATA"},
        {"IX_VENDA_DATA", "VENDA", "DATA"},               {"IX_FC_ECFOPS_CODVND", "FC_ECFOPS", "CODVND"},
        {"IX_ICARTAO_NVENDA", "ICARTAO", "NVENDA"},
        // the ledger lines of one document (a sale's items in the sales consult and views)
        {"IX_RAZALOJA_PROCESSO", "RAZALOJA", "PROCESSO"},     {"IX_DAVPRE_NVENDA", "DAVPRE", "NVENDA"},
        // a product's ledger rows in a branch (the balance rebuilds walk them product by product)
        {"IX_RAZALOJA_CODIGO", "RAZALOJA", "CODIGO,CODFIL"},
    };
    // the indexes there are, asked once: below only these lines make or drop them
    QSet<QString> indices = cat_.nomesDosIndices();
    for (const auto &b : buscas)
        if (!indices.contains(QString::fromLatin1(b.nome).toUpper())) {
            cat_.executaDdl(criaIndice(Indice{b.nome, b.colunas, false}, QString::fromLatin1(b.tabela), banco_.motor()));
            indices.insert(QString::fromLatin1(b.nome).toUpper());
        }
    // the items' indexes by document alone (and the notes' by document and order), which those
    // by document and order (and product) replace
    static const struct
    {
        const char *antigo, *novo, *tabela;
    } substituidos[] = {
        {"IX_ICOMPRA_CODIGO", "IX_ICOMPRA_CODIGO_SEQ", "ICOMPRA"},
        {"IX_FC_NFI_CODIGO", "IX_FC_NFI_CODIGO_SEQ_PROD", "FC_NFI"},
        {"IX_FC_NFI_CODIGO_SEQ", "IX_FC_NFI_CODIGO_SEQ_PROD", "FC_NFI"},
    };
    for (const auto &s : substituidos)
        if (indices.contains(QString::fromLatin1(s.antigo).toUpper()) && indices.contains(QString::fromLatin1(s.novo).toUpper())) {
            cat_.removeIndice(QString::fromLatin1(s.tabela), QString::fromLatin1(s.antigo));
            indices.remove(QString::fromLatin1(s.antigo).toUpper());
        }
    MsgStatus(QStringLiteral("Efetivando ajustes a versões anteriores..."));
    if (st(QStringLiteral("4.12"))) {
        executa(QStringLiteral("UPDATE ESTOQUE SET ORIGEM = '0' WHERE ORIGEM = 'N'"));
        executa(QStringLiteral("UPDATE ESTOQUE SET ORIGEM = '1' WHERE ORIGEM = 'I'"));
    }
    portadorPadrao();
    for (const char *tipo : {"E", "C", "F"}) {
        const QString k = QString::fromLatin1(tipo);
        if (banco_.linhas(QStringLiteral("SELECT FLAGTIPO FROM CURVAABC WHERE FLAGTIPO = ?"), {k}).isEmpty())
            banco_.linhas(QStringLiteral("INSERT INTO CURVAABC (FLAGTIPO, VALORA, VALORB, VALORC) VALUES (?, 70, 90, 100)"),
                          {k});
    }
    if (st(QStringLiteral("2.03.37")))
        executa(QStringLiteral(
            "UPDATE RAZALOJA SET DESCACRES = abs(QUANT * DESCACRES) WHERE MOVTO LIKE 'VE%' AND DESCACRES <> 0 "
            "AND DESCACRES < 2000 AND PROCESSO IN (SELECT CAST(CODIGO AS VARCHAR(9)) FROM VENDA WHERE FLAGVND = 'PE')"));
    if (st(QStringLiteral("2.03.07"))) {
        executa(QStringLiteral("UPDATE VENDAI SET SUBTOTAL = QUANT * UNITARIO WHERE SUBTOTAL IS NULL OR NOT (SUBTOTAL > 0)"));
        executa(QStringLiteral("UPDATE ICOMPRA SET VIPI = %1 WHERE VIPI IS NULL OR VIPI = 0")
                    .arg(Dialeto::divide(
                        QStringLiteral("((UNITARIO * QUANT) - %1) * IPI").arg(Dialeto::divide(QStringLiteral("(UNITARIO * QUANT) * DESCONTO"),
                                                                                               QStringLiteral("100"))),
                        QStringLiteral("100"))));
    }
    if (st(QStringLiteral("2.03.08")))
        executa(QStringLiteral("UPDATE FC_NF SET TRANSPORT_MODE = 'D' WHERE TRANSPORT_MODE = 'E'"));
    if (st(QStringLiteral("2.03.12"))) {
        // any failure here is passed over
        ExecutaAlteracao([&] {
            ProcessaTable(QStringLiteral("ESTOQUE"));
            if (temColuna(QStringLiteral("ESTOQUE"), QStringLiteral("CST"))) {
                // SQLite drops the column with its default; taking the default
                // off first would rebuild the table for nothing
                if (banco_.motor() != Motor::SQLite)
                    ExecutaAlteracao([&] { cat_.removeRestricao(QStringLiteral("ESTOQUE"), QStringLiteral("DF_ESTOQUE_CST")); },
                                     false);
                ApagaCampo(QStringLiteral("ESTOQUE"), {QStringLiteral("CST")});
            }
        }, false);
    }
    if (st(QStringLiteral("2.03.13"))) {
        const QString filial = QString::number(leConfig(QStringLiteral("IDESTABELECIMENTO")).trimmed().toInt());
        for (const char *t : {"FC_REGS", "FC_REGE", "COMPRA"})
            executa(QStringLiteral("UPDATE %1 SET CODFIL = %2 WHERE CODFIL IS NULL").arg(QString::fromLatin1(t), filial));
    }
    if (st(QStringLiteral("2.03.14")))
        for (const char *c : {"VIPI", "OUTROS", "DESCTO"})
            executa(QStringLiteral("UPDATE FC_NFI SET %1 = 0 WHERE %1 IS NULL").arg(QString::fromLatin1(c)));
}

}  // namespace esquema
