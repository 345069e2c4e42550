// Fixture of the MDF-e tests: the whole schema, branch 1 in Florianópolis
// (SC), the UniNFe exchange folders under the test's folder, and a
// manifest with its vehicle, three drivers, two notes to Curitiba and a
// typed key for Joinville.
#pragma once

#include "common/BancoCompletoTest.h"
#include "common/PastasNFe.h"

#include "fiscal/mdfe/UnitFuncoesMDFE.h"
#include "fiscal/nfe/AmbienteNFe.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"
#include "nfe_xml/nfAuxiliar.h"
#include "nfe_xml/nfSignature.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

// SetUp builds the whole scenario; a test then alters rows with exec, runs the code and reads the
// outcome through the database, the messages or the files. The expected values in the tests rest
// on these rows, so both must change together.
class MdfeTest : public BancoCompletoTest
{
protected:
    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function; without this check
        // the inserts would go on after a failed setup.
        if (HasFatalFailure()) return;
        PastasNFe(pasta());
        Config(QStringLiteral("nfeAmbiente"), QStringLiteral("2"));
        SetEsperaMaximaNFe(3000);

        exec("INSERT INTO cidades (codigo, nome, uf, ibge) VALUES (1, 'FLORIANOPOLIS', 'SC', 4205407), "
             "(2, 'JOINVILLE', 'SC', 4209102), (3, 'CURITIBA', 'PR', 4106902)");
        // Removes any branch 1 already present, so the insert below cannot collide with it.
        exec("DELETE FROM filiais WHERE codigo = 1");
        exec("INSERT INTO filiais (codigo, nome, fantasia, cnpj, inscest, endereco, numero, bairro, cep, cidade) "
             "VALUES (1, ' ORVAN DISTRIBUIDORA LTDA ', 'ORVAN', '12.345.678/0001-95', '255.123.456', "
             "'RUA DAS FLORES', 120, 'CENTRO', '88010-000', 1)");
        // Has to follow the insert, so that the branch loaded is the row just written.
        tAmbiente::Instancia().CarregaFilial(1);
        // Body types 02 and 03 are stored one above the codes expected in the document, 01 and 02.
        // The manifest refers to this vehicle by its code 7.
        exec("INSERT INTO veiculotransporte (codigo, modelo, placaveiculo, taraveiculo, rodadoveiculo, carroceriaveiculo, "
             "ufveiculo, placareboque, tarareboque, capacidadereboque, carroceriareboque, ufreboque, datahora, usuario) "
             "VALUES (7, 'VOLVO FH', 'ABC1D23', 12000, '03', '02', 'SC', 'XYZ9K87', 5000, 25000, '03', 'PR', :d, 1)",
             {{QStringLiteral("d"), agora()}});
        // Clients 10 to 12 are the drivers, 20 and 21 the recipients of the two notes. Client 22
        // has no city and receives neither note.
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, municipio) VALUES (10, ' JOAO DA SILVA ', '111.444.777-35', 1), "
             "(11, 'MARIA SOUZA', '529.982.247-25', 1), (12, 'PEDRO LIMA', '390.533.447-05', 1), "
             "(20, 'MERCADO CURITIBA', '12.345.678/0002-76', 3), (21, 'ATACADO PR', '11.222.333/0001-81', 3), "
             "(22, 'SEM CIDADE', '11.222.333/0002-62', NULL)");
        // The two notes add up to 100.00 + 250.50 = 350.50 in value and 10 + 20.5 = 30.5 in
        // weight, the totals expected when the manifest has none of its own.
        nota(100, 20, chaveNFe(1), "100.00", "10");
        nota(101, 21, chaveNFe(2), "250.50", "20.5");
        manifesto(1);
        exec("INSERT INTO fc_mdfe_localcarregamentos (codmdfe, cidade) VALUES (1, 1)");
        exec("INSERT INTO fc_mdfe_percursos (codmdfe, uf) VALUES (1, 'PR')");
        exec("INSERT INTO fc_mdfe_condutores (codmdfe, codcli) VALUES (1, 10), (1, 11), (1, 12)");
        exec("INSERT INTO fc_mdfe_nfs (codmdfe, codnf) VALUES (1, 100), (1, 101)");
        exec("INSERT INTO fc_mdfe_local_chavemanual (codmdfe, codcidade, flagmanual, nfkeymanual) VALUES (1, 2, 'S', :k)",
             {{QStringLiteral("k"), chaveNFe(3)}});
        mensagens.limpa();
    }
    void TearDown() override
    {
        BancoCompletoTest::TearDown();
    }

    void exec(const char *sql, const ParametrosSql &p = {}) { SQL_Executa(QString::fromUtf8(sql), p); }
    QString texto(const char *sql)
    {
        // Gives the first column of the first row, trimmed. No row yields an empty string, so an
        // empty result does not prove that the row exists.
        TQuery q;
        SQL_Consulta(QString::fromUtf8(sql), &q);
        return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    }
    // True when a message shown holds `parte`.
    bool mostrou(const QString &parte) const
    {
        for (const QString &t : mensagens.textos())
            if (t.contains(parte)) return true;
        return false;
    }
    // The fixed year and month, 2612, are also written into the keys built by chave, so the two
    // must change together.
    static QDateTime agora() { return QDateTime(QDate(2026, 12, 30), QTime(10, 15, 0)); }

    void nota(int codigo, int resp, const QString &chave, const char *total, const char *peso)
    {
        // Total and weight are put into the SQL as text, so they must be plain numbers with a
        // decimal point; the other values are bound.
        SQL_Executa(QStringLiteral("INSERT INTO fc_nf (codigo, resp, nfe_key, totnf, pesob) VALUES (:c, :r, :k, %1, %2)")
                        .arg(QString::fromLatin1(total), QString::fromLatin1(peso)),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("r"), resp}, {QStringLiteral("k"), chave}});
    }
    // A manifest of model 58, number 123, not yet sent, without totals.
    void manifesto(int codigo, const char *modelo = "58")
    {
        // The blank posicao stands for a manifest not authorised. The total columns are left out
        // of the insert, so the document has to add up the notes.
        exec("INSERT INTO fc_mdfe (codigo, modelo, numero, serie, dtemissao, codveiculo, ufdescarregamento, dtstatus, "
             "status, posicao, usuario, codfil, obsc) VALUES (:c, :m, 123, '1', :d, 7, 'PR', :d, 'A', ' ', 1, 1, "
             "'Entrega com veiculo proprio')",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("m"), QString::fromLatin1(modelo)}, {QStringLiteral("d"), agora()}});
    }

    // A valid 44-digit key of branch 1 (model 55 for notes, 58 for manifests).
    static QString chave(int modelo, int numero, int codigoNumerico)
    {
        // The 43 digits are state 42, AAMM 2612, the 14 of the CNPJ, model (2), series 001, number
        // (9), a 1 and the numeric code (8); the check digit computed from them is the 44th.
        const QString base = QStringLiteral("422612") + QStringLiteral("12345678000195") +
                             QStringLiteral("%1%2%3%4").arg(modelo, 2, 10, QLatin1Char('0')).arg(1, 3, 10, QLatin1Char('0'))
                                 .arg(numero, 9, 10, QLatin1Char('0')).arg(1) +
                             QStringLiteral("%1").arg(codigoNumerico, 8, 10, QLatin1Char('0'));
        int dv = 0;
        nfe::DigitoChaveNFe(dv, base);
        return base + QString::number(dv);
    }
    static QString chaveNFe(int n) { return chave(55, n, 10000000 + n); }
    static QString chaveMDFe() { return chave(58, 123, 87654321); }

    // A placeholder signature before the closing tag of the root `raiz`.
    static QString assinado(const QString &xml, const QString &chave, const QString &raiz = QStringLiteral("MDFe"))
    {
        nfe::TSignature s;
        s.URI = chave;
        // Any valid base64 text will do here: the result is meant for schema validation, not for
        // verifying the signature.
        s.DigestValue = s.SignatureValue = s.X509Certificate = QStringLiteral("AAAA");
        s.MontarAssinatura();
        QString r = xml;
        r.insert(r.lastIndexOf(QStringLiteral("</") + raiz + QLatin1Char('>')), s.Gerador.ArquivoFormatoXML);
        return r;
    }

    QString arquivo() const { return pasta() + QStringLiteral("/mdfe.txt"); }
    QString retorno(const QString &nome) const { return pasta() + QStringLiteral("/retorno/") + nome; }
    QString envio(const QString &nome) const { return pasta() + QStringLiteral("/envio/") + nome; }
    static void grava(const QString &nome, const QByteArray &conteudo)
    {
        // The ASSERT leaves only this helper, not the calling test. The file is closed on return,
        // before the code under test looks for it.
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    static QString le(const QString &nome)
    {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};
