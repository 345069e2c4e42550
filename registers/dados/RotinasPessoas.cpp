/*
 * Holds the logic of the persons register that several screens share: relation codes, the stored
 * form of a password and the person look-ups. The look-ups are routines registered by name, each a
 * lambda that opens a SELECT with its parameters. The two load functions register them when
 * needed, run one on the data module's single stored-procedure component and then copy display
 * settings onto the result's fields. As that component is shared, each load replaces the result of
 * the one before.
 */
#include "registers/dados/RotinasPessoas.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCryptographicHash>
#include <stdexcept>

QStringList RelacoesCadastro()
{
    return {QStringLiteral("Cliente"), QStringLiteral("Fornecedor"), QStringLiteral("Fabricante"),
            QStringLiteral("Representante"), QStringLiteral("Transportadora"), QStringLiteral("Outros")};
}

// Direction depends on length alone: one character is a code, more is a text. "F" gives
// "Fornecedor" and "fornecedor" gives "F". Texts longer than one character are not checked against
// the list, so any of them yields its first letter.
QString ClassificaTpCad(const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    QString resultado;
    if (t.size() == 1) {
        // B and P are settled by hand because the first letter does not serve them: "Fabricante"
        // shares its F with "Fornecedor", and "Representante" is stored as P. The search below
        // skips both, so "R" finds nothing and is refused.
        if (t == u"B")
            resultado = QStringLiteral("Fabricante");
        else if (t == u"P")
            resultado = QStringLiteral("Representante");
        else
            for (const QString &item : RelacoesCadastro())
                if (item != u"Fabricante" && item != u"Representante" && item.at(0).toUpper() == t.at(0)) {
                    resultado = item;
                    break;
                }
    } else if (t == u"FABRICANTE") {
        resultado = QStringLiteral("B");
    } else if (t == u"REPRESENTANTE") {
        resultado = QStringLiteral("P");
    } else if (!t.isEmpty()) {
        resultado = t.left(1);
    }
    // Reached with nothing found by a blank text or by a single character that is no code.
    if (resultado.isEmpty())
        Aviso(QStringLiteral("Falha ao reconhecer o relacionamento de '%1'.").arg(texto));
    return resultado;
}

// The input is trimmed first, so " 123 " and "123" give the same form. Leading zeros count, as the
// digits are hashed as text: "012" and "12" differ. The result has 64 characters.
QString EmbaralhaSenhaCliente(const QString &senha)
{
    const QString s = senha.trimmed();
    if (s.isEmpty())
        return QString();
    // Compared with the range 0 to 9 instead of asking for any Unicode digit, so the Latin-1
    // conversion below cannot alter a character.
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            throw std::invalid_argument(QStringLiteral("'%1' não é um valor inteiro válido.").arg(s).toStdString());
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The fixed prefix is part of the stored form. Changing it, the trimming or the letter case of
    // the result would make the values already stored stop matching.
    h.addData(QByteArrayLiteral("orvan:senha-liberacao-cliente:"));
    h.addData(s.toLatin1());
    return QString::fromLatin1(h.result().toHex().toUpper());
}

// Parameters are declared in the order the callers pass them, and Param(0), Param(1) refer to that
// order. Changing it means changing the SetParams calls below as well.
void RegistraRotinasPessoas()
{
    const auto inteiro = [](const char *n) { return ParametroRotina{QString::fromLatin1(n), TipoParametro::Inteiro, 0, false}; };
    const auto texto = [](const char *n, int t) { return ParametroRotina{QString::fromLatin1(n), TipoParametro::Texto, t, false}; };

    RegistraRotina(QStringLiteral("usp_ChecaDuplicidadeCliente"), {inteiro("@codigo"), texto("@cpfcgc", 18)},
                   [](ChamadaRotina &c) {
                       // A new customer may have no code yet. A NULL would make the comparison
                       // unknown for every row and the count always zero, so it is replaced by 0.
                       c.AbreResultado(QStringLiteral("SELECT COUNT(*) AS qtd FROM cliente "
                                                      "WHERE cpfcgc = :cpf AND codigo <> :codigo"),
                                       {{QStringLiteral("cpf"), c.Param(1)},
                                        {QStringLiteral("codigo"), c.Param(0).isNull() ? QVariant(0) : c.Param(0)}});
                   });
    RegistraRotina(QStringLiteral("usp_CliDep"), {inteiro("@RESP"), texto("@LIBERADO", 1)}, [](ChamadaRotina &c) {
        // The filter changes the columns as well as the rows: the released list has no Cadastro,
        // Liberado or CodOp, so a caller must not look for them there.
        if (c.Texto(QStringLiteral("@LIBERADO")) == u"S")
            c.AbreResultado(QStringLiteral("SELECT codigo AS Codigo, nome AS Nome, cpf AS CPF FROM clidep "
                                           "WHERE resp = :resp AND liberado = 'S' ORDER BY nome"),
                            {{QStringLiteral("resp"), c.Param(0)}});
        else
            c.AbreResultado(QStringLiteral("SELECT codigo AS Codigo, nome AS Nome, cadastro AS Cadastro, cpf AS CPF, "
                                           "liberado AS Liberado, codop AS CodOp FROM clidep "
                                           "WHERE resp = :resp ORDER BY cadastro, codigo"),
                            {{QStringLiteral("resp"), c.Param(0)}});
    });
    // one customer or supplier with its segment and city (none or one row)
    RegistraRotina(QStringLiteral("usp_SeekPessoa"), {ParametroRotina{QStringLiteral("@cod"), TipoParametro::Numerico, 6, false}},
                   [](ChamadaRotina &c) {
                       // Segment and city come by left join, so a person without them is still
                       // found, with those columns NULL.
                       c.AbreResultado(
                           QStringLiteral(
                               "SELECT c.codigo, c.nome, c.endereco, c.numero, c.complem, c.bairro, c.cep, c.fone1, c.fone2, "
                               "c.fax, c.email, c.cpfcgc, c.inscestrg, c.nascimento, c.sexo, c.conjuge, c.emprego, c.fonemp, "
                               "c.posicao, c.limite, c.renda, c.cadastro, c.pai, c.mae, c.spc, c.fantasia, c.tpcad, c.contato, "
                               "c.codfil, c.site, s.codigo AS Segto, s.nome AS SegtoNome, s.cc, s.ch, s.tk, s.descvnd, "
                               "s.vmindesc, s.carenciadt, cid.nome AS Cidade, cid.uf AS UF, cid.ibge AS IBGE FROM cliente c "
                               "LEFT JOIN clisegto s ON s.codigo = c.segto LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                               "WHERE c.codigo = :cod"),
                           {{QStringLiteral("cod"), c.Param(0)}});
                   });
    RegistraRotina(QStringLiteral("usp_CliRefcia"), {inteiro("@RESP")}, [](ChamadaRotina &c) {
        c.AbreResultado(QStringLiteral("SELECT codigo, tipo, nome, fone FROM cliref WHERE resp = :resp "
                                       "ORDER BY tipo, nome"),
                        {{QStringLiteral("resp"), c.Param(0)}});
    });
}

namespace {

// Gives each result field the display settings of the model's field with the same name. It walks
// the fields of the opened result, so it must run after Open. Fields the model does not know keep
// their own settings, and an unknown model changes nothing.
void copiaPropriedades(const char *modelo)
{
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m)
        return;
    TDataSet &ds = Dados().StoredProc().DataSet();
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (m->TemPropriedades(ds.Fields(i).FieldName()))
            ds.Fields(i).Propriedades() = m->Propriedades(ds.Fields(i).FieldName());
}

} // namespace

// For a code not above zero it returns before touching the component, whose earlier result stays
// as it was.
void CarregaDependentesCliente(int cliente, const QString &filtro)
{
    if (cliente <= 0)
        return;
    // Registers on demand, so the load also works when start-up did not register the routines.
    if (!BuscaRotina(QStringLiteral("usp_CliDep")))
        RegistraRotinasPessoas();
    tStoredProc &sp = Dados().StoredProc();
    // Closed before the name and parameters change, since the component may still hold another
    // routine's result.
    sp.Close();
    sp.SetProcedureName(QStringLiteral("usp_CliDep"));
    sp.SetParams({cliente, filtro});
    sp.Open();
    copiaPropriedades("tClidep");
}

void CarregaReferenciasCliente(int cliente)
{
    if (cliente <= 0)
        return;
    if (!BuscaRotina(QStringLiteral("usp_CliRefcia")))
        RegistraRotinasPessoas();
    tStoredProc &sp = Dados().StoredProc();
    sp.Close();
    sp.SetProcedureName(QStringLiteral("usp_CliRefcia"));
    sp.SetParams({cliente});
    sp.Open();
    copiaPropriedades("tCliRef");
}
